"""The meter on a pseudo-terminal that reports no width, interrupted.

    meter-without-width.py TOOL WRITER FOLDER

TOOL is the tool's executable, WRITER the test build's write_long_gz and
FOLDER a scratch folder of the test's own. The tool runs from FOLDER/game on
a long file whose decoded bytes go to /dev/null, through a link, with
standard error on a pseudo-terminal of 0 by 0 cells (as some terminals
report) and standard output to a file. Once the meter shows, SIGINT ends
the run: the interruption's line starts on a row that has been erased, a
carriage return and blanks over the whole meter, then a carriage return,
and not straight after the meter's text.
"""

import fcntl
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import termios
import time

program, writer, folder = sys.argv[1:4]
game = os.path.join(folder, "game")
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(game)
tool = os.path.join(game, "elixir-unpack")
shutil.copy2(program, tool)
subprocess.run([writer, os.path.join(game, "long.bin.GZ"), "24"], check=True,
               stdout=subprocess.DEVNULL)
os.symlink("/dev/null", os.path.join(game, "long.bin"))

controller, terminal = os.openpty()
fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 0, 0, 0, 0))
with open(os.path.join(folder, "stdout.txt"), "wb") as output:
    process = subprocess.Popen([tool], stdin=subprocess.DEVNULL, stdout=output, stderr=terminal)
os.close(terminal)


def read_until(done, seconds):
    """What the terminal shows until done(text) or the end of its writer."""
    text = b""
    deadline = time.monotonic() + seconds
    while not done(text) and time.monotonic() < deadline:
        ready, _, _ = select.select([controller], [], [], 0.1)
        if not ready:
            continue
        try:
            piece = os.read(controller, 4096)
        except OSError:  # the writer has gone
            break
        if not piece:
            break
        text += piece
    return text


shown = read_until(lambda text: b"written" in text, 60)
interrupted = b"written" in shown
if interrupted:
    process.send_signal(signal.SIGINT)
shown += read_until(lambda text: False, 20)
status = process.wait(20)
os.close(controller)

failed = []
line = (b"Interrupted in stage 1, at file 1 of 1, while writing " +
        os.path.join(game, "long.bin").encode())
at = shown.find(line)
if not interrupted:
    failed.append("no meter showed within 60 s")
elif status != -signal.SIGINT:
    failed.append("the run ended with status %d, not by SIGINT" % status)
elif at < 0:
    failed.append("no interruption's line naming long.bin")
else:
    meter = shown[:at].split(b"\r")
    # "...\r<meter>\r<blanks>\r" before the line: its pieces end in the
    # meter, the blanks and nothing.
    if len(meter) < 3 or meter[-1] != b"" or meter[-2].strip(b" ") != b"" \
            or len(meter[-2]) < len(meter[-3]) or b"written" not in meter[-3]:
        failed.append("the meter's row was not erased before the line: %r" % shown[:at][-120:])
for why in failed:
    print("FAILED:", why)
if not failed:
    shutil.rmtree(folder)
sys.exit(1 if failed else 0)
