#!/bin/sh
# Runs whose standard streams are closed, before or during the run:
#
#   closed-streams.sh TOOL MAKE_SAMPLE FOLDER [WINE]
#
# TOOL is the tool's executable and MAKE_SAMPLE the sample game's writer,
# both Windows programs run under WINE where it is given. FOLDER is a
# scratch folder of the test's own.
#
# 1. Standard output through a pipe whose reader quits early (head -1,
#    grep -m1, a reader that quits at the first file): the run goes on, the
#    whole sample is unpacked (tools/sample-unpacked.txt), and the status
#    is 0.
# 2. Standard output and error closed (and standard input too) when the run
#    starts, with a damaged file after a good one: every output holds its
#    own data alone, no line of the run's, and the status is 0.
# 3. Natively, the same where /dev holds no null device (an empty /dev in a
#    mount namespace of the run's own), which the tool cannot hold the
#    closed descriptors with.
set -u
program=$1 make_sample=$2 folder=$3 wine=${4:-}
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/support/shell/helpers.sh"
tool_name=$(basename "$program")

rm -rf "$folder" && mkdir -p "$folder" || exit 1
folder=$(cd "$folder" && pwd -P)
namespace=""

# A path as the Windows programs take it.
shown_path() {
  if [ -n "$wine" ]; then printf 'Z:%s' "$1" | tr / '\\'; else printf '%s' "$1"; fi
}

# A fresh sample game folder at $1 with the tool in it.
sample_at() {
  rm -rf "$1" && mkdir -p "$1" || exit 1
  $wine "$make_sample" "$(shown_path "$1")" >/dev/null || exit 1
  cp "$program" "$1/" || exit 1
}

# Checks that the game folder $1 holds what the tool unpacks of the sample.
unpacked() {
  sh "$here/tools/list-files.sh" "$1" "$tool_name" >"$folder/listed"
  diff -u "$here/tools/sample-unpacked.txt" "$folder/listed" >"$folder/differences" && return 0
  fail "$2: the folder is not unpacked whole"
  cat "$folder/differences"
}

# Runs the tool of game folder $1 with its standard output read by the
# reader $2 (a shell command), and checks the status and the folder.
run_into_reader() {
  sample_at "$1"
  rm -f "$folder/status"
  { $wine "$1/$tool_name" 2>"$folder/errors"; echo $? >"$folder/status"; } | sh -c "$2" >/dev/null
  status=$(cat "$folder/status")
  [ "$status" = 0 ] || fail "$2: the tool ended with status $status"
  [ ! -s "$folder/errors" ] || { fail "$2: standard error holds:"; cat "$folder/errors"; }
  unpacked "$1" "$2"
}

echo "1. standard output through a pipe whose reader quits early"
run_into_reader "$folder/head" 'head -1'
run_into_reader "$folder/grep" 'grep -m1 STAGE'
run_into_reader "$folder/mid-run" "sed -n '/^Processing file 1 of/q'"

# A copy of the sample's music.pak.GZ whose second chunk fails its check:
# its output is what the first chunk decodes to, a part of music.pak.
damaged_game() {
  sample_at "$1"
  mkdir -p "$1/bad" || exit 1
  python3 - "$1/data/music.pak.GZ" "$1/bad/bad.GZ" <<'EOF' || exit 1
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
first = struct.unpack(">I", data[:4])[0]
second = struct.unpack(">I", data[4 + first:8 + first])[0]
data[8 + first + second - 1] ^= 0xFF  # the last byte of its Adler-32
open(sys.argv[2], "wb").write(data)
EOF
}

# Runs the tool of game folder $1 with the redirections $2, and checks
# that every output holds its own data alone. $3, where it is given, is a
# command run before the tool in the same shell.
run_closed() {
  damaged_game "$1"
  : >"$folder/started"
  # File times move by the kernel's tick: a run that ends within the tick of
  # "started" would leave files no newer than it.
  sleep 1
  $namespace sh -c "${3:-}${3:+; }exec $wine '$1/$tool_name' $2"
  status=$?
  [ "$status" = 0 ] || fail "$2: the tool ended with status $status"
  # bad/bad.GZ comes first and fails: nothing else is written.
  listed=$(cd "$1" && find . -type f -newer "$folder/started" | LC_ALL=C sort | tr '\n' ' ')
  [ "$listed" = "./bad/bad " ] || fail "$2: the run wrote: $listed"
  written=$(wc -c <"$1/bad/bad")
  [ "$written" -gt 0 ] || fail "$2: bad holds nothing"
  # bad.GZ's good chunk decodes to the first bytes of music.pak.
  head -c "$written" "$folder/reference/data/music.pak" | cmp -s - "$1/bad/bad" ||
    fail "$2: bad holds more than its data: $(tail -c 200 "$1/bad/bad" | tr -cd '[:print:]')"
}

echo "2. standard streams closed when the run starts"
# The sample unpacked once, for the data that bad's chunk decodes to.
sample_at "$folder/reference"
$wine "$folder/reference/$tool_name" >/dev/null 2>&1
# Wine itself, started with standard descriptors closed, gives them to its
# own server connection ("Protocol error: partial recvmsg"): the program's
# first write there ends it, or no program runs. The Windows build is
# started with no output handles by ClosedStreams in the test executable
# instead, through CreateProcess.
if [ -z "$wine" ]; then
  run_closed "$folder/out-err" '>&- 2>&-'
  run_closed "$folder/in-out-err" '<&- >&- 2>&-'
else
  echo "skipped '>&- 2>&-' and '<&- >&- 2>&-': Wine takes closed descriptors for itself"
fi

echo "3. standard streams closed when the run starts, with no /dev/null"
empty_dev='mount -t tmpfs none /dev'
if [ -n "$wine" ]; then
  echo "skipped: Wine takes closed descriptors for itself"
elif ! unshare -m sh -c "$empty_dev && [ ! -e /dev/null ]" 2>/dev/null; then
  echo "skipped: this machine lets no test mount an empty /dev in a namespace of its own"
  echo "(unshare -m, then mount -t tmpfs)"
else
  namespace="unshare -m"
  run_closed "$folder/no-dev-out-err" '>&- 2>&-' "$empty_dev"
  run_closed "$folder/no-dev-in-out-err" '<&- >&- 2>&-' "$empty_dev"
  namespace=""
fi
exit $failed
