#!/usr/bin/env python3
"""Times the tool side by side with its anchors and prints one table.

    bench.py --bin BIN --trees TREES --work WORK [--runs N]
    bench.py --bin BIN --trees TREES --work WORK --callgrind
    bench.py --bin WINBIN --trees TREES --work WORK --wine WINE64 --cpu N [--runs N]

BIN holds elixir-unpack and reference_decoder, TREES what make_bench_trees
wrote (and earc_small.tar), WORK an empty scratch folder. Every run starts
from fresh copies made by prepare.sh outside the timing; each iteration runs
the tool and its anchors once each through hyperfine, in an order that
rotates (a multiple of 6 iterations gives every order equally often), and
each ratio is taken within one iteration. The figures are only printed:
nothing here passes or fails.

With --wine, WINBIN holds the Windows build's elixir-unpack.exe and the
Windows anchors, each command runs under WINE64 pinned to CPU N (taskset), and
the caller keeps one wine server running, pinned to the same CPU, in the
prefix that WINEPREFIX names.
"""
import argparse
import filecmp
import functools
import json
import os
import shlex
import shutil
import statistics
import struct
import subprocess
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
MIB = 1024 * 1024


@dataclass
class Command:
    label: str
    # "{dest}" stands for the command's own fresh folder, "{windest}" for it as
    # Wine names it
    argv: list
    source: str  # tree copied into {dest}: a name under TREES, "-" (empty) or "none"
    with_tool: bool = False


@dataclass
class Wine:
    loader: str  # wine64
    cpu: int  # the one CPU that the server and every command run on


@dataclass
class Row:
    anchor: str
    ratio_target: float
    strict: bool = False  # the ratio must stay below the target, not reach it
    rss_target: int = 0  # bytes the tool's peak must stay under; 0 for none


@dataclass
class Scenario:
    key: str
    title: str
    commands: list
    rows: list
    # (anchor, folder below the tool's dest, name ending) whose files must match
    checks: list = field(default_factory=list)


def gz_files(trees, tree):
    found = []
    for folder, _, names in os.walk(os.path.join(trees, tree)):
        found += [os.path.join(folder, n) for n in names if n.endswith(".GZ")]
    return sorted(os.path.relpath(p, os.path.join(trees, tree)) for p in found)


def largest_chunk(trees, tree):
    largest = 0
    for relative in gz_files(trees, tree):
        with open(os.path.join(trees, tree, relative), "rb") as packed:
            while len(head := packed.read(4)) == 4:
                (length,) = struct.unpack(">I", head)
                largest = max(largest, length)
                packed.seek(length, os.SEEK_CUR)
    return largest


def scenarios(bin_dir, trees):
    def tool(tree):
        return Command("tool", ["{dest}/elixir-unpack"], tree, with_tool=True)

    def python(tree):
        return Command("python", [sys.executable, os.path.join(HERE, "peer.py"), "{dest}"], tree)

    def stage1(tree):
        reference = [os.path.join(bin_dir, "reference_decoder")]
        reference += ["{dest}/" + p for p in gz_files(trees, tree)]
        return [tool(tree), Command("reference", reference, tree), python(tree)]

    stage1_checks = [("reference", "", ".pak"), ("python", "", ".pak")]
    chunk_bound = largest_chunk(trees, "gz16m") + 4 * MIB
    return [
        Scenario("a", "stage 1, 64 KiB chunks", stage1("gz64k"),
                 [Row("reference", 1.05), Row("python", 1.0, strict=True)], stage1_checks),
        Scenario("b", "stage 1, 16 MiB chunks", stage1("gz16m"),
                 [Row("reference", 1.05, rss_target=chunk_bound),
                  Row("python", 1.0, strict=True)], stage1_checks),
        Scenario("c", "stage 2, many small entries",
                 [tool("earc_small"),
                  Command("tar", ["tar", "-xf", os.path.join(trees, "earc_small.tar"),
                                  "-C", "{dest}"], "-")],
                 [Row("tar", 1.0)], [("tar", "archives", "")]),
        Scenario("d", "stage 2, large entries",
                 [tool("earc_large"),
                  Command("cp", ["cp", "-r", os.path.join(trees, "earc_large_files"), "{dest}"],
                          "none")],
                 [Row("cp", 1.2, rss_target=16 * MIB)], [("cp", "", "")]),
        Scenario("e", "walk of a large folder tree",
                 [tool("walk"),
                  Command("find", ["find", "{dest}", "-iname", "*.gz", "-o", "-iname",
                                   "*.elixir"], "walk"),
                  python("walk")],
                 [Row("find", 1.5), Row("python", 1.0)], [("python", "", "")]),
    ]


def windows_path(path):
    """A Linux path as a Windows program under Wine names it: Z: is /."""
    return "Z:" + path.replace("/", "\\")


def wine_scenarios(bin_dir, trees):
    """The same trees, with the Windows build and anchors built with the same
    MinGW; every argv is run under Wine by run_iteration."""
    def exe(name):
        return os.path.join(bin_dir, name + ".exe")

    def tool(tree):
        return Command("tool", ["{dest}/elixir-unpack.exe"], tree, with_tool=True)

    def stage1(tree):
        reference = [exe("reference_decoder")]
        reference += ["{windest}\\" + p.replace("/", "\\") for p in gz_files(trees, tree)]
        return [tool(tree), Command("reference", reference, tree)]

    archives = sorted(os.listdir(os.path.join(trees, "earc_small", "archives")))
    loop = [exe("unpack_loop")] + ["{windest}\\archives\\" + a for a in archives]
    return [
        Scenario("a", "stage 1, 64 KiB chunks", stage1("gz64k"), [Row("reference", 1.05)],
                 [("reference", "", ".pak")]),
        Scenario("b", "stage 1, 16 MiB chunks", stage1("gz16m"), [Row("reference", 1.05)],
                 [("reference", "", ".pak")]),
        Scenario("c", "stage 2, many small entries",
                 [tool("earc_small"), Command("loop", loop, "earc_small")],
                 [Row("loop", 1.05)], [("loop", "", "")]),
        Scenario("d", "stage 2, large entries",
                 [tool("earc_large"),
                  Command("copy", [exe("copy_tree"),
                                   windows_path(os.path.join(trees, "earc_large_files")),
                                   "{windest}"], "none")],
                 [Row("copy", 1.0)], [("copy", "", "")]),
        Scenario("e", "walk of a large folder tree",
                 [tool("walk"), Command("walker", [exe("walk_once"), "{windest}"], "walk"),
                  Command("cmd", ["cmd", "/c", "dir", "/s", "/b", "{windest}"], "walk")],
                 [Row("walker", 2.5), Row("cmd", 1.0, strict=True)]),
    ]


@functools.lru_cache(maxsize=None)
def tree_bytes(folder):
    return sum(os.path.getsize(os.path.join(d, n)) for d, _, ns in os.walk(folder) for n in ns)


def memory_to_touch(scenario, trees):
    """MiB that prepare.sh touches: twice the tool's tree covers what any
    command of the scenario writes."""
    tool_tree = os.path.join(trees, scenario.commands[0].source)
    return min(2048, 2 * tree_bytes(tool_tree) // MIB + 64)


def prepare_argv(scenario, command, bin_dir, trees, work, wine=None):
    argv = ["sh", os.path.join(HERE, "prepare.sh"), source_of(trees, command),
            dest_of(work, scenario, command), str(memory_to_touch(scenario, trees))]
    if command.with_tool:
        argv.append(os.path.join(bin_dir, "elixir-unpack.exe" if wine else "elixir-unpack"))
    return argv


def command_argv(command, dest, wine):
    """The command as it is timed: under Wine, pinned to the server's CPU."""
    argv = [a.replace("{dest}", dest).replace("{windest}", windows_path(dest))
            for a in command.argv]
    if wine:
        argv = ["taskset", "-c", str(wine.cpu), wine.loader] + argv
    return argv


def dest_of(work, scenario, command):
    return os.path.join(work, f"{scenario.key}-{command.label}")


def source_of(trees, command):
    if command.source in ("-", "none"):
        return command.source
    return os.path.join(trees, command.source)


def run_iteration(scenario, order, bin_dir, trees, work, wine=None):
    """Runs every command once; yields {label: (seconds, peak RSS bytes)}."""
    report = os.path.join(work, "hyperfine.json")
    argv = ["hyperfine", "-N", "--runs", "1", "--style", "none", "--export-json", report]
    for command in order:
        argv += ["--prepare",
                 shlex.join(prepare_argv(scenario, command, bin_dir, trees, work, wine))]
    for command in order:
        dest = dest_of(work, scenario, command)
        timed = ["/usr/bin/time", "-f", "%M", "-o", dest + ".rss"]
        timed += command_argv(command, dest, wine)
        argv += ["-n", command.label, shlex.join(timed)]
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    with open(report) as f:
        results = json.load(f)["results"]
    figures = {}
    for command, result in zip(order, results):
        with open(dest_of(work, scenario, command) + ".rss") as f:
            rss = int(f.read().split()[-1]) * 1024
        figures[command.label] = (result["times"][0], rss)
    return figures


def check_outputs(scenario, work):
    """Fails loudly when an anchor wrote other bytes than the tool did."""
    tool_dest = dest_of(work, scenario, scenario.commands[0])
    for label, below, ending in scenario.checks:
        anchor = next(c for c in scenario.commands if c.label == label)
        anchor_dest = dest_of(work, scenario, anchor)
        compared = 0
        for folder, _, names in os.walk(anchor_dest):
            for name in names:
                if not name.endswith(ending):
                    continue
                path = os.path.join(folder, name)
                mine = os.path.join(tool_dest, below, os.path.relpath(path, anchor_dest))
                if not filecmp.cmp(path, mine, shallow=False):
                    sys.exit(f"{scenario.key}: {mine} differs from {label}'s {path}")
                compared += 1
        if compared == 0:
            sys.exit(f"{scenario.key}: {label} wrote nothing to compare")


def measure(scenario, runs, bin_dir, trees, work, wine=None):
    samples = []
    for i in range(runs):
        shift = i % len(scenario.commands)
        order = scenario.commands[shift:] + scenario.commands[:shift]
        samples.append(run_iteration(scenario, order, bin_dir, trees, work, wine))
        if i == 0:
            check_outputs(scenario, work)
        times = ", ".join(f"{c.label} {samples[-1][c.label][0]:.3f} s" for c in order)
        print(f"  {scenario.key} run {i + 1}/{runs}: {times}", file=sys.stderr)
    for command in scenario.commands:
        shutil.rmtree(dest_of(work, scenario, command), ignore_errors=True)
    return samples


def mib(size):
    return f"{size / MIB:.1f}"


def table_lines(scenario, samples):
    for row in scenario.rows:
        ratios = [s["tool"][0] / s[row.anchor][0] for s in samples]
        median = statistics.median(ratios)
        met = median < row.ratio_target if row.strict else median <= row.ratio_target
        target = ("< " if row.strict else "≤ ") + f"{row.ratio_target:.2f}"
        tool_rss = max(s["tool"][1] for s in samples)
        anchor_rss = max(s[row.anchor][1] for s in samples)
        rss_note = ""
        if row.rss_target:
            rss_met = tool_rss < row.rss_target
            rss_note = f"tool < {mib(row.rss_target)} MiB: {'yes' if rss_met else 'NO'}"
        yield (f"| {scenario.key} {scenario.title} | {row.anchor} "
               f"| {median:.3f} | {min(ratios):.3f} | {max(ratios):.3f} "
               f"| {statistics.median(s['tool'][0] for s in samples):.3f} "
               f"| {statistics.median(s[row.anchor][0] for s in samples):.3f} "
               f"| {mib(tool_rss)} | {mib(anchor_rss)} "
               f"| {target}: {'yes' if met else 'NO'} | {rss_note} |")


def print_table(results, runs):
    print(f"Ratios are tool time / anchor time within one iteration; {runs} iterations;"
          " times are medians in seconds; RSS is the peak over all runs, in MiB.\n")
    print("| tree | anchor | ratio median | min | max | tool s | anchor s "
          "| tool RSS | anchor RSS | ratio target met | memory target met |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for scenario, samples in results:
        for line in table_lines(scenario, samples):
            print(line)


def callgrind(scenario, command, bin_dir, trees, work):
    dest = dest_of(work, scenario, command)
    subprocess.run(prepare_argv(scenario, command, bin_dir, trees, work), check=True)
    out = dest + ".callgrind"
    argv = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out]
    argv += [a.replace("{dest}", dest) for a in command.argv]
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise RuntimeError("no instruction count in " + out)


def archive_entries(trees, tree):
    """The entries that the archives of a tree hold, by their headers."""
    count = 0
    for folder, _, names in os.walk(os.path.join(trees, tree)):
        for name in names:
            if name.endswith(".ELIXIR"):
                with open(os.path.join(folder, name), "rb") as archive:
                    count += struct.unpack(">I", archive.read(24)[20:24])[0]
    return count


def decoded_mib(trees, tree, dest):
    """The MiB that the chunked zlib files of a tree decoded to in `dest`."""
    return sum(os.path.getsize(os.path.join(dest, relative[:-len(".GZ")]))
               for relative in gz_files(trees, tree)) / MIB


def per_unit(scenario, count, trees, work):
    """The tool's count per unit of its work: per decoded MiB in stage 1, per
    entry for the archives of many small entries; "-" for the others."""
    tool = next(c for c in scenario.commands if c.label == "tool")
    if scenario.key in ("a", "b"):
        mib = decoded_mib(trees, tool.source, dest_of(work, scenario, tool))
        return f"{count / mib:,.0f} per decoded MiB"
    if scenario.key == "c":
        return f"{count / archive_entries(trees, tool.source):,.0f} per entry"
    return "-"


def print_callgrind(bin_dir, trees, work):
    print("Instructions executed (callgrind, Ir), whole process:\n")
    print("| tree | tool | tool per unit | reference decoder |")
    print("|---|---|---|---|")
    for scenario in scenarios(bin_dir, trees):
        counts = {c.label: callgrind(scenario, c, bin_dir, trees, work)
                  for c in scenario.commands if c.label in ("tool", "reference")}
        reference = f"{counts['reference']:,}" if "reference" in counts else "-"
        unit = per_unit(scenario, counts["tool"], trees, work)
        print(f"| {scenario.key} {scenario.title} | {counts['tool']:,} | {unit} | {reference} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--trees", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=6)
    parser.add_argument("--only", default="abcde", help="scenario keys to run")
    parser.add_argument("--callgrind", action="store_true")
    parser.add_argument("--wine", help="Wine's loader: time the Windows build under it")
    parser.add_argument("--cpu", type=int, default=0, help="the CPU Wine runs on")
    args = parser.parse_args()
    wine = Wine(args.wine, args.cpu) if args.wine else None
    args.bin, args.trees, args.work = map(os.path.abspath, (args.bin, args.trees, args.work))
    if args.callgrind:
        print_callgrind(args.bin, args.trees, args.work)
        return
    results = []
    chosen = wine_scenarios(args.bin, args.trees) if wine else scenarios(args.bin, args.trees)
    for scenario in chosen:
        if scenario.key in args.only:
            results.append((scenario, measure(scenario, args.runs, args.bin, args.trees,
                                              args.work, wine)))
    print_table(results, args.runs)


if __name__ == "__main__":
    main()
