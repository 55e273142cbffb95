"""Interruptions that end the run, where they could hold or mislead it.

    interruptions.py TOOL WRITER AT_TEARDOWN FOLDER [WINE]

TOOL is the tool's executable, WRITER the test build's write_passed_over_gz
and AT_TEARDOWN its interrupted_at_teardown, all Windows programs run under
WINE where it is given. FOLDER is a scratch folder of the test's own.

1. Standard error on a pipe that nobody reads: a program that starts the
   tool so (Popen(stderr=PIPE), then terminate()) leaves it waiting in a
   write once the pipe is full. Each of SIGINT, SIGTERM and SIGHUP, sent
   then, ends the run within 5 s as it ends a run that no full pipe holds:
   natively by that signal; under Wine, where SIGINT is a Ctrl+C, with
   STATUS_CONTROL_C_EXIT, and SIGTERM and SIGHUP end the process as Wine
   ends it. The .GZ's chunks after its first are passed over, each with a
   line to standard error, many more than the pipe holds, while its output
   is in work: the interruption has a line to write. Nothing is written
   outside the game's folder.
2. SIGINT (a Ctrl+C under Wine) while the program's statics are torn down
   after main: the prepared line is written whole, and the process ends as
   an interruption ends it.
"""

import fcntl
import os
import shutil
import signal
import subprocess
import sys
import termios
import time

F_GETPIPE_SZ = 1032
CHUNKS = 5000

program, writer, at_teardown, folder = sys.argv[1:5]
wine = sys.argv[5:6]
failed = False


def fail(text):
    global failed
    print("FAILED:", text)
    failed = True


def shown_path(path):
    return "Z:" + path.replace("/", "\\") if wine else path


def queued_bytes(descriptor):
    return int.from_bytes(fcntl.ioctl(descriptor, termios.FIONREAD, b"\0" * 4), "little")


def fill_the_pipe(process):
    """Waits until the tool's standard error is full, for at most 60 s: the
    pipe holds all but the room of a line and has held it for half a second."""
    descriptor = process.stderr.fileno()
    nearly_full = fcntl.fcntl(descriptor, F_GETPIPE_SZ) - 4096
    deadline = time.monotonic() + 60
    held, since = -1, time.monotonic()
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return "the run ended before it filled the pipe (status %d)" % process.returncode
        queued = queued_bytes(descriptor)
        if queued != held:
            held, since = queued, time.monotonic()
        elif queued >= nearly_full and time.monotonic() - since >= 0.5:
            return None
        time.sleep(0.05)
    return "the pipe held %d bytes after 60 s, and no full pipe holds the run" % held


def expected_status(signal_number):
    if not wine:
        return -signal_number
    # STATUS_CONTROL_C_EXIT's low byte; Wine's own ending of the others.
    return {signal.SIGINT: 0x3A, signal.SIGTERM: -signal.SIGTERM, signal.SIGHUP: -signal.SIGHUP}[
        signal_number]


def ended_in_time(process, name, signal_number):
    """Whether the process ended within 5 s, as the signal ends a run."""
    try:
        status = process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        fail("%s: the process still runs 5 s after the signal" % name)
        return False
    if status != expected_status(signal_number):
        fail("%s: the process ended with status %d, not %d" %
             (name, status, expected_status(signal_number)))
        return False
    print("%s: ended with status %d" % (name, status))
    return True


def interrupted_run(signal_number):
    name = signal.Signals(signal_number).name
    game = os.path.join(folder, name, "game")
    os.makedirs(game)
    subprocess.run(wine + [writer, shown_path(os.path.join(game, "noisy.bin.GZ")), str(CHUNKS)],
                   check=True)
    tool = os.path.join(game, os.path.basename(program))
    shutil.copy(program, tool)
    before = sorted(os.listdir(folder))
    process = subprocess.Popen(wine + [tool], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        why = fill_the_pipe(process)
        if why:
            fail("%s: %s" % (name, why))
            return
        process.send_signal(signal_number)
        ended_in_time(process, name, signal_number)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stderr.close()
    if sorted(os.listdir(folder)) != before:
        fail("%s: the run wrote beside the game's folder: %s" % (name, os.listdir(folder)))


def interrupted_at_teardown():
    """Interrupts the program once it says that its statics are torn down."""
    line = "Interrupted while writing " + shown_path(os.path.join(folder, "long name.bin")) + \
        ": that file is incomplete; run the tool again to unpack it whole"
    process = subprocess.Popen(wine + [at_teardown, line], stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        said = process.stdout.readline()
        if said.strip() != b"torn down":
            fail("teardown: the program said %r" % said)
            return
        process.send_signal(signal.SIGINT)
        if not ended_in_time(process, "teardown", signal.SIGINT):
            return
        written = process.stderr.read().replace(b"\r\n", b"\n")
        if written != line.encode() + b"\n":
            fail("teardown: standard error holds %r, not the line %r" % (written, line))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stdout.close()
        process.stderr.close()


shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)
folder = os.path.realpath(folder)
for interruption in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    interrupted_run(interruption)
interrupted_at_teardown()
sys.exit(1 if failed else 0)
