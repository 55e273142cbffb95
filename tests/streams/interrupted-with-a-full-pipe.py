"""Interruptions while standard error is a pipe that nobody reads.

    interrupted-with-a-full-pipe.py TOOL WRITER FOLDER [WINE]

TOOL is the tool's executable and WRITER the test build's
write_passed_over_gz, both Windows programs run under WINE where it is
given. FOLDER is a scratch folder of the test's own.

A program that starts the tool with its standard error on a pipe and then
never reads it (Popen(stderr=PIPE), then terminate()) leaves the tool waiting
in a write once the pipe is full. Each of SIGINT, SIGTERM and SIGHUP, sent
then, ends the run within 5 s as it ends a run that no full pipe holds:
natively by that signal; under Wine, where SIGINT is a Ctrl+C, with
STATUS_CONTROL_C_EXIT, and SIGTERM and SIGHUP end the process as Wine ends
it. The .GZ's chunks after its first are passed over, each with a line to
standard error, many more than the pipe holds, while its output is open: the
interruption has a line to write. Nothing is written outside the game's
folder.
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

program, writer, folder = sys.argv[1:4]
wine = sys.argv[4:5]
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
        try:
            status = process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("%s: the tool still runs 5 s after the signal" % name)
            return
        if status != expected_status(signal_number):
            fail("%s: the tool ended with status %d, not %d" %
                 (name, status, expected_status(signal_number)))
        else:
            print("%s: ended with status %d" % (name, status))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stderr.close()
    if sorted(os.listdir(folder)) != before:
        fail("%s: the run wrote beside the game's folder: %s" % (name, os.listdir(folder)))


shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)
folder = os.path.realpath(folder)
for interruption in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    interrupted_run(interruption)
sys.exit(1 if failed else 0)
