# What the shell tests share; each sources this file from its own folder:
#   . "$(dirname "$0")/../support/shell/helpers.sh"
# A failure is noted and the test goes on, to end with `exit $failed`; the
# text a run printed is compared with what was expected, both shown where
# they differ; and a terminal is a pane of a tmux server of the test's own.

failed=0

# Notes a failure: the test goes on.
fail() {
  echo "FAILED: $*"
  failed=1
}

# Notes a failure and ends the test.
fail_now() {
  fail "$@"
  exit 1
}

# same ARRIVED EXPECTED [WHAT]: true where the two are the same; else notes
# a failure of WHAT, shows both and is false.
same() {
  [ "$1" = "$2" ] && return 0
  fail "${3:-what arrived is not what was expected}"
  printf 'expected:\n%s\n---\narrived:\n%s\n---\n' "$2" "$1"
  return 1
}

# tmux_server TMUX: starts a tmux server of the test's own, run by the
# program TMUX, which ends with the test; never the one the test may run
# inside. Its socket lies in a short path (a socket's path is limited to
# about 100 bytes), in $socket. A session that lives as long as the test
# keeps the server up: the server ends with its last session, and a new
# session asked for while it is on its way out finds no server ("server
# exited unexpectedly").
tmux_server() {
  tmux=$1
  unset TMUX
  tmux_sockets=$(mktemp -d) || exit 1
  socket="$tmux_sockets/tmux"
  trap 'on_tmux kill-server 2>/dev/null || :; rm -rf "$tmux_sockets"' EXIT
  on_tmux new-session -d -s keeper "sleep 3600" || fail_now "tmux started no server"
}

# on_tmux COMMAND...: a tmux command on the test's own server.
on_tmux() {
  "$tmux" -S "$socket" "$@"
}

# pane_text SESSION: what the session's pane shows and holds in its history,
# each wrapped line joined again.
pane_text() {
  on_tmux capture-pane -J -p -S - -t "$1"
}

# pane_title SESSION: the title that the session's pane shows.
pane_title() {
  on_tmux display-message -p -t "$1" '#{pane_title}'
}

# The one EARC writer of the shell tests, in Python: archive(PATH, ENTRIES,
# DATA_START) writes at PATH the header (magic, three words, the data's
# offset past the table, the entry count, a word), one row of 56 bytes per
# entry of ENTRIES, (name, data) pairs of bytes (a word, the size, the name
# padded to 48 bytes), then the entries' data one after the other from
# DATA_START on (right after the table where it is None).
earc_writer='
import struct

def archive(path, entries, data_start=None):
    rows = b"".join(struct.pack(">II", 0, len(data)) + name.ljust(48, b"\0")
                    for name, data in entries)
    table_end = 28 + len(rows)
    data_start = table_end if data_start is None else data_start
    header = b"EARC" + struct.pack(">IIIIII", 0, 0, 0, data_start - 28, len(entries), 0)
    with open(path, "wb") as out:
        out.write(header + rows + b"\0" * (data_start - table_end))
        for _, data in entries:
            out.write(data)
'

# earc_python [ARG...]: runs the Python program on standard input, with the
# ARGs, where `archive` (above) is defined.
earc_python() {
  python3 -c "$earc_writer
$(cat)" "$@"
}

# one_entry_archive PATH NAME DATA: writes an EARC archive of one entry at
# PATH.
one_entry_archive() {
  earc_python "$1" "$2" "$3" <<'PY'
import os, sys
archive(sys.argv[1], [(os.fsencode(sys.argv[2]), os.fsencode(sys.argv[3]))])
PY
}
