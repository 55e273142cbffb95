#!/bin/sh
# What a person sees who watches a run on a terminal: the tool runs in a tmux
# pane, and what the pane shows is what counts (tmux capture-pane), not the
# bytes written.
#
#   watched-run.sh TMUX WRITER TOOL FOLDER [WINE]
#
# WRITER is the test build's write_long_gz, TOOL the tool's executable; both
# are Windows programs run under WINE where it is given, in a pane that Wine
# makes their console. FOLDER is a scratch folder of the test's own.
#
# 1. A long file, watched in 80 columns: during the run the pane shows the
#    meter; at the end exactly the run's lines, then the verdict (and, on
#    the tool's own console, the empty line and the prompt, which a key
#    answers). The same in 20 columns, where the meter shows its percentage
#    alone and leaves no row behind; and in a pane made 20 columns wide from
#    80 while the meter shows, whose reflowed row the tool erases natively
#    (under Wine, whose console never learns of the resize, what remains is
#    counted and left out).
#    Two equal long files: the meter is of the whole stage, at most half
#    while the first file's progress line is the last.
# 2. Standard output through a pipe: neither meter nor verdict.
# 3. Standard error to a file, on a failing run: the pane shows the run's
#    lines alone, and the file holds only the cause, without escape
#    sequences.
# 4. A long file that fails at its end, in a folder named beyond ASCII,
#    watched: the meter is erased before the failure's lines, which follow
#    the run's lines, then the cause, the incomplete output (under Wine)
#    and the verdict that names them.
# 5. A name that holds escape sequences, standard output to a file: the
#    pane's title and colours stay as they were, the cause shows the name
#    written out, the file holds its bytes.
# 6. The same with both streams on the pane: the progress line's raw name
#    retitles the pane, the cause still shows it written out.
# 7. A failure in a protected folder under a long path, in 80 columns: the
#    pane holds exactly the run's lines, then the cause, the remedy and the
#    verdict broken at words.
# 8. A long file interrupted by Ctrl+C while the meter shows: the pane ends
#    with the run's lines and the line that names the stage, the file's
#    number and the incomplete output,
#    with no meter and no "^C" left (on the tool's own console, the prompt
#    follows); the process ends as a Ctrl+C ends it, and the partial file
#    stays.
# 9. Natively, the same ended by SIGTERM sent by the tool's process id.
# 10. Natively, an output named .GZ (of a .GZ.GZ) ended by SIGHUP: the line
#    says to delete it before the next run, and the partial file stays.
# 11. The tool alone in a folder (the download's), in 80 columns: the pane
#    holds both stages' lines and the verdict that names the folder and
#    says where the tool belongs, broken at words (on the tool's own
#    console, then the prompt); started from another working folder, the
#    verdict says that the tool works on its own.
#
# 12. Names that would show as other names: one with characters that show
#    as nothing or reorder their neighbours (U+200B, U+200F, U+2066), and
#    natively one of the escapes' own letters ("<U+001B>"), standard output
#    to a file: the pane shows each written out, told apart.
# 13. The outcome's colour: the verdict and each cause line's
#    "elixir-unpack:" green where all went well (1), red where the run
#    stopped (4) or a search left nothing unpacked (14), yellow where data
#    were passed over or nothing was found; none through a pipe (2), in a
#    file (3), with NO_COLOR set to anything or TERM=dumb; NO_COLOR empty
#    leaves it.
#
# 14. A folder that cannot be searched (natively one that the user may not
#    read, the tool run as nobody where the test runs as root; under Wine
#    one whose Linux name Wine cannot open): the verdict says, in red, that
#    nothing was unpacked, names the folder with the reason its cause gave,
#    and gives the remedy; the .GZ file beside it is not decoded.
#
# Every wait is for something to show: the meter, the prompt, the mark the
# pane's command prints when it has ended. Whatever differs is printed as
# expected and as arrived.
set -u
tmux=$1 writer=$2 program=$3 folder=$4 wine=${5:-}
. "$(dirname "$0")/../support/shell/helpers.sh"

# A run ended from outside leaves test 7's folder immutable, and test 13's
# unreadable: clear the mark, give the right back.
[ ! -d "$folder" ] || chattr -R -i "$folder" 2>/dev/null
[ ! -d "$folder" ] || chmod -R u+rwx "$folder" 2>/dev/null
rm -rf "$folder" && mkdir -p "$folder" || exit 1
folder=$(cd "$folder" && pwd -P)
tmux_server "$tmux"

# A path as the tool prints it.
shown_path() {
  if [ -n "$wine" ]; then printf 'Z:%s' "$1" | tr / '\\'; else printf '%s' "$1"; fi
}

# Copies the tool into a game folder and prints the command that starts it.
tool_in() {
  cp "$program" "$1/" || exit 1
  printf '%s %s' "$wine" "$1/$(basename "$program")"
}

# The line a pane's command prints once it has ended. Its showing is the
# sign that the pane holds all the command wrote: tmux reads what a pane's
# program writes in order, but in its own time, so a sign outside the pane
# (a file the command makes) can come before its last lines show.
end_mark="--- the command has ended ---"

# What the pane shows before the end mark, a wrapped line joined again,
# without the blanks at the ends of its lines and its empty lines at the end.
# Its history counts too: a pane made narrower pushes rows up into it.
screen() {
  pane_text watched | awk -v mark="$end_mark" '
    $0 == mark { exit }
    { sub(/ +$/, ""); line[NR] = $0; if ($0 != "") last = NR }
    END { for (i = 1; i <= last; i++) print line[i] }'
}

# The pane's rows as they show, each as it is, and the rows that lines take
# in panes WIDTH columns wide, one after the other: a console that Wine
# draws on a pane breaks its lines into rows itself, which tmux cannot join
# again, and a pane made narrower breaks each row once more.
rows() {
  on_tmux capture-pane -p -S - -t watched | awk -v mark="$end_mark" '
    index($0, substr(mark, 1, 15)) == 1 { exit }
    { sub(/ +$/, ""); line[NR] = $0; if ($0 != "") last = NR }
    END { for (i = 1; i <= last; i++) print line[i] }'
}
rows_in() {
  if [ $# -eq 0 ]; then cat; return; fi
  width=$1
  shift
  # A row that ends at a blank shows without it, as the pane's rows do.
  fold -w "$width" | sed "s/ *\$//" | rows_in "$@"
}

has_ended() {
  on_tmux capture-pane -J -p -t watched | grep -qxF -- "$end_mark"
}

# The pane with its attributes, as tmux renders them again (capture-pane -e).
esc=$(printf '\033')
pane_with_colours() { on_tmux capture-pane -e -J -p -S - -t watched; }

# Whether the pane shows TEXT (a pattern) starting in COLOUR (green, yellow
# or red): natively the tool's bright colour, under Wine the console's
# attributes, each as tmux draws it (3N, with bold before it, or 9N).
shows_in() {
  case $1 in green) n=2 ;; yellow) n=3 ;; red) n=1 ;; esac
  pane_with_colours | LC_ALL=C grep -qE "$esc\[(3$n|9$n)m$2"
}

# Fails unless the pane shows the verdict (from its first words) in COLOUR,
# and every line that starts with "elixir-unpack:" with that word alone in
# COLOUR: an attribute comes right after it, or the row ends there (the
# path that follows was too long for the row; Wine's console draws the
# attribute before the next character it writes).
outcome_in() {
  shows_in "$1" "$2" || fail "the verdict \"$2...\" does not show in $1"
  prefixes=$(pane_with_colours | LC_ALL=C grep -c "elixir-unpack:")
  [ "$(pane_with_colours | LC_ALL=C grep -cE "$esc\[(3$n|9$n)melixir-unpack:($esc\[|\$)")" -eq "$prefixes" ] ||
    fail "not every cause line's \"elixir-unpack:\" alone shows in $1"
}

# Fails where the pane holds an escape sequence, a colour among them.
shows_no_colour() {
  if pane_with_colours | LC_ALL=C grep -q "$esc"; then
    fail "$1: the pane shows colours:"
    pane_with_colours | LC_ALL=C grep "$esc" | od -c | head -n 20
  fi
}

# Starts a shell command in a fresh pane, 200 columns wide so that no line
# wraps unless COLUMNS are given; the end mark follows what it wrote.
start() {
  on_tmux kill-session -t watched 2>/dev/null
  on_tmux new-session -d -s watched -x "${2:-200}" -y 50 \
    "$1; echo '$end_mark'; sleep 600" || {
    echo "tmux started no pane for: $1"
    exit 1
  }
}

# Watches the pane until the command has ended, for at most 120 s; sets
# $meter_seen to the first meter line that showed, if any, and $final to
# what the pane showed at the end, or when the tool's prompt showed, before
# the key that answers it ($final_rows to its rows).
amount='[0-9.]+ [kMGT]?B'
meter_pattern="^ *[0-9]+ %  $amount written  $amount/s(  about [0-9]+ (s|min|h [0-9]+ min) left)? *\$"
watch_until_ended() {
  meter_seen="" final="" final_rows=""
  for _ in $(seq 1200); do
    if has_ended; then
      [ -n "$final" ] || { final=$(screen); final_rows=$(rows); }
      return 0
    fi
    [ -n "$meter_seen" ] || meter_seen=$(screen | grep -E "$meter_pattern" | head -n 1)
    # The tool's own console waits for a key once its prompt shows. A key
    # that comes before the wait has begun is dropped with those pressed
    # during the run, so one is sent every second until the tool ends.
    if [ -z "$final" ] && screen | tr -d '\n' | grep -q 'Press any key to close this window\.$'; then
      final=$(screen)
      final_rows=$(rows)
      waited=0
    fi
    if [ -n "$final" ]; then
      [ $((waited % 10)) -eq 0 ] && on_tmux send-keys -t watched x
      waited=$((waited + 1))
    fi
    sleep 0.1
  done
  echo "the run did not end within 120 s; the pane shows:"
  screen
  return 1
}

game="$folder/game"
mkdir -p "$game" || exit 1
# Natively the decoded bytes go to /dev/null, through a link that the user
# might have made; under Wine, which writes no device, to a file.
if [ -n "$wine" ]; then
  chunks=32
  $wine "$writer" "$(shown_path "$game/long.bin.GZ")" $chunks || exit 1
else
  chunks=24
  "$writer" "$game/long.bin.GZ" $chunks || exit 1
  ln -s /dev/null "$game/long.bin" || exit 1
fi
tool=$(tool_in "$game")
run="STAGE 1
Processing .GZ files...
Processing file 1 of 1: $(shown_path "$game/long.bin.GZ").

STAGE 2
Processing .ELIXIR files...
No files found in current directory or subdirectories."
# The numbers of the verdict that vary from run to run.
plain_verdict() { sed -E 's/^(Done: .*, )[0-9.]+ [kMGT]?B written in (under )?[0-9.]+ s\.$/\1N written in T s./'; }

# Prose broken at blanks, as a terminal or console WIDTH columns wide gets
# it from the tool: rows one column narrower, every row after the first
# indented by two blanks. The prose here has no word wider than a row.
wrapped() {
  awk -v width="$(($1 - 1))" '{
    n = split($0, word, " "); row = word[1]
    for (i = 2; i <= n; i++) {
      if (length(row " " word[i]) <= width) { row = row " " word[i]; continue }
      print row
      row = "  " word[i]
    }
    print row
  }'
}

# Prose whose continuation rows are joined to the rows before them again.
joined_prose() { sed ':a;N;$!ba;s/\n  / /g'; }

# The rows that a watched run of the long file ends with in panes of the
# widths given (the first the pane's at the start, the last at the end):
# the run's lines as the pane breaks them, then the verdict with the numbers
# that showed in $final_rows, broken at words by the tool to the width it
# knows (Wine's console keeps the first), and, on the tool's own console,
# the empty line and the prompt.
watched_end_rows() {
  verdict=$(printf '%s\n' "$final_rows" | joined_prose | tr -d '\n' |
    grep -oE 'Done: 1 file decoded, 0 archives unpacked, [0-9.]+ [kMGT]?B written in [0-9.]+ s\.')
  printf '%s\n' "$run" | rows_in "$@"
  echo
  if [ -n "$wine" ]; then
    printf '%s\n' "$verdict" | wrapped "$1" | rows_in "$@"
    printf '\n%s\n' "Press any key to close this window." | rows_in "$@"
  else
    eval "last=\${$#}"
    printf '%s\n' "$verdict" | wrapped "$last"
  fi
}

# The decoded file goes again, for the next run.
renew_output() {
  rm -f "$game/long.bin"
  [ -n "$wine" ] || ln -s /dev/null "$game/long.bin"
}

echo "1. a long file, watched in 80 columns"
start "$tool" 80
watch_until_ended || exit 1
[ -n "$meter_seen" ] && echo "the meter showed: $meter_seen" || fail "no meter showed"
same "$final_rows" "$(watched_end_rows 80)"
outcome_in green "Done: 1 file decoded"
renew_output

echo "1a. the same in 20 columns: the meter fits, and leaves nothing"
start "$tool" 20
wide_meter=$meter_pattern meter_pattern='^ *[0-9]+ %$'
watch_until_ended || exit 1
meter_pattern=$wide_meter
[ -n "$meter_seen" ] && echo "the meter showed: $meter_seen" || fail "no meter showed"
same "$final_rows" "$(watched_end_rows 20)"
renew_output

echo "1b. the same, the pane made 20 columns wide from 80 while the meter shows"
start "$tool" 80
for _ in $(seq 300); do
  screen | grep -Eq "$meter_pattern" && break
  sleep 0.1
done
on_tmux resize-window -t watched -x 20
watch_until_ended || exit 1
if [ -n "$wine" ]; then
  # Wine's console keeps the width that its terminal had when it started: the
  # tool is never told of the resize, and each meter drawn after it leaves
  # its first row, and the start of the second, behind. What remains is
  # shown; the run's lines still show whole and in order between them.
  litter='^ *[0-9]+ %  |^en  [0-9.]+ [kMGT]?B/s'
  echo "what Wine leaves: $(printf '%s\n' "$final_rows" | grep -cE "$litter") rows of meters"
  final_rows=$(printf '%s\n' "$final_rows" | grep -vE "$litter")
fi
same "$final_rows" "$(watched_end_rows 80 20)"
renew_output

echo "1c. two equal long files: while the first is written, the meter is at most half"
pair="$folder/pair"
mkdir -p "$pair" || exit 1
# Natively the outputs go to two devices that take any write, as the tool
# refuses a second output onto the first (an input of stage 2).
for name in first:null second:zero; do
  if [ -n "$wine" ]; then
    $wine "$writer" "$(shown_path "$pair/${name%:*}.bin.GZ")" $chunks || exit 1
  else
    "$writer" "$pair/${name%:*}.bin.GZ" $chunks || exit 1
    ln -s "/dev/${name#*:}" "$pair/${name%:*}.bin" || exit 1
  fi
done
start "$(tool_in "$pair")" 80
# The meters that show beside the first file's progress line alone.
first_meters=""
for _ in $(seq 600); do
  shown=$(screen)
  case $shown in *"file 2 of 2"*) break ;; esac
  has_ended && break
  first_meters="$first_meters$(printf '%s\n' "$shown" | grep -E "$meter_pattern")
"
  sleep 0.1
done
watch_until_ended || exit 1
highest=$(printf '%s' "$first_meters" | awk 'NF { if ($1 + 0 > top) top = $1 + 0; seen = 1 }
  END { if (seen) print top }')
if [ -z "$highest" ]; then
  fail "no meter showed while the first file was written"
else
  echo "the meter showed at most $highest % while the first file was written"
  [ "$highest" -le 50 ] || fail "the meter went past half: $(printf '%s' "$first_meters" | tail -n 1)"
fi
printf '%s\n' "$final" | joined_prose | grep -q '^Done: 2 files decoded, ' ||
  fail "the run of two files did not end with its verdict: $final"

echo "2. standard output through a pipe"
start "$tool | cat"
watch_until_ended || exit 1
[ -z "$meter_seen" ] || fail "a meter showed: $meter_seen"
same "$final" "$run"
shows_no_colour "standard output through a pipe"
rm -f "$game/long.bin"

echo "3. standard error to a file, on a failing run"
broken="$folder/broken"
mkdir -p "$broken" || exit 1
# One chunk whose length runs past the end of the file.
printf '\000\000\001\000short' >"$broken/cut.GZ"
tool=$(tool_in "$broken")
start "$tool 2>'$folder/errors'"
watch_until_ended || exit 1
expected="STAGE 1
Processing .GZ files...
Processing file 1 of 1: $(shown_path "$broken/cut.GZ").
Read failure."
[ -n "$wine" ] && expected="$expected

Press any key to close this window."
same "$final" "$expected"
cause="elixir-unpack: $(shown_path "$broken/cut.GZ"): it is no game data, or it ends early: chunk 1 at byte 0 claims more bytes than the file holds: 256 bytes, of which 5 are left
elixir-unpack: move it out of the game's folder (or rename it), then run again"
same "$(tr -d '\r' <"$folder/errors")" "$cause"
if LC_ALL=C grep -q "$(printf '\033')" "$folder/errors"; then
  fail "escape sequences on standard error"
fi

echo "4. a long file that fails at its end, watched"
failing="$folder/ゲーム"
mkdir -p "$failing" || exit 1
# Written under an ASCII name, which the writer's narrow path takes on
# every build, then moved.
if [ -n "$wine" ]; then
  total_in=$($wine "$writer" "$(shown_path "$folder/long.part")" $chunks damaged) || exit 1
  total_in=$(printf '%s' "$total_in" | tr -d '\r')
else
  total_in=$("$writer" "$folder/long.part" $chunks damaged) || exit 1
  ln -s /dev/null "$failing/long.bin" || exit 1
fi
mv "$folder/long.part" "$failing/long.bin.GZ" || exit 1
start "$(tool_in "$failing")"
watch_until_ended || exit 1
[ -n "$meter_seen" ] || fail "no meter showed"
expected="STAGE 1
Processing .GZ files...
Processing file 1 of 1: $(shown_path "$failing/long.bin.GZ").
 total_in = $total_in
ZLIB data error.
ZLIB failure.
elixir-unpack: $(shown_path "$failing/long.bin.GZ"): damaged data: chunk $((chunks + 1)) at byte $(($(wc -c <"$failing/long.bin.GZ") - total_in - 4)): zlib: incorrect data check
elixir-unpack: the game's file is damaged or cut short: have the store verify or repair the game's files, then run again"
# Natively the output is a link to /dev/null, no file to keep; under Wine a
# file that holds every chunk before the damaged one, which the cause and
# the verdict name. The verdict names the input that stopped the run. Lines
# longer than the pane are compared joined again.
verdict="Stopped at the failure above, in $(shown_path "$failing/long.bin.GZ"): 0 of 1 .GZ file was handled; nothing after it was touched."
[ -n "$wine" ] && expected="$expected
elixir-unpack: $(shown_path "$failing/long.bin"): the file stays incomplete, holding 2.1 GB; delete it before you start the game, or run the tool again once the game's files are repaired" \
  verdict="$verdict It left $(shown_path "$failing/long.bin") incomplete."
expected="$expected
$verdict"
[ -n "$wine" ] && expected="$expected

Press any key to close this window."
same "$(printf '%s\n' "$final" | joined_prose)" "$expected"
outcome_in red "Stopped at the failure above"
rm -f "$failing/long.bin"

# The pane's title, which a name's escape sequence could set.
title() { pane_title watched; }

echo "5. a name that would steer the terminal, its cause on the pane"
steering="$folder/steering"
mkdir -p "$steering" || exit 1
name="$(printf '\033]2;PWNED-TITLE\007\033[31m red')"
printf '\000\000\001\000short' >"$steering/$name.GZ"
tool=$(tool_in "$steering")
# Without the tool's own colours (13), any colour would be the name's.
start "env NO_COLOR=1 $tool >'$folder/output'"
title_before=$(title)
watch_until_ended || exit 1
[ "$(title)" = "$title_before" ] || fail "the title became: $(title)"
shows_no_colour "a name's escape sequences"
shown_name="<U+001B>]2;PWNED-TITLE<U+0007><U+001B>[31m red"
if [ -n "$wine" ]; then
  # Wine lists the name but opens no file by it.
  failure="Failed to open file."
  reason="Invalid name. (Windows error 123)"
  remedy=""
else
  failure="Read failure."
  reason="it is no game data, or it ends early: chunk 1 at byte 0 claims more bytes than the file holds: 256 bytes, of which 5 are left"
  remedy="
elixir-unpack: move it out of the game's folder (or rename it), then run again"
fi
shown_cause=$(screen | joined_prose | grep '^elixir-unpack: ')
same "$shown_cause" "elixir-unpack: $(shown_path "$steering/")$shown_name.GZ: $reason$remedy"
# Standard output keeps the name's bytes.
same "$(tr -d '\r' <"$folder/output" | sed -n 3,4p)" \
  "Processing file 1 of 1: $(shown_path "$steering/")$name.GZ.
$failure"

echo "6. the same name with both streams on the pane"
start "$tool"
watch_until_ended || exit 1
# The progress line carries the name's bytes, as the README says: its
# sequence reaches the terminal; the cause's does not.
same "$(title)" "PWNED-TITLE"
same "$(screen | joined_prose | grep '^elixir-unpack: ')" "$shown_cause"
echo "7. a failure under a long path, watched in 80 columns: its prose breaks at words"
protected="$folder/the game as it came from the store/with all of its data in this folder"
mkdir -p "$protected" || exit 1
if [ -n "$wine" ]; then
  $wine "$writer" "$(shown_path "$protected/data.GZ")" 1 || exit 1
else
  "$writer" "$protected/data.GZ" 1 || exit 1
fi
tool=$(tool_in "$protected" >/dev/null && printf "%s '%s'" "$wine" "$protected/$(basename "$program")")
chattr +i "$protected" || { echo "no folder can be protected here"; exit 1; }
start "$tool" 80
watch_until_ended
ended=$?
chattr -i "$protected"
[ $ended -eq 0 ] || exit 1
# Wine's token is always elevated: the remedy then offers no elevation.
# Natively the folder is told as immutable, which binds every user alike.
if [ -n "$wine" ]; then
  reason="Access denied. (Windows error 5)"
  remedy="the folder is protected: copy the game folder to a folder you own, then run the tool there"
else
  reason="Operation not permitted"
  remedy="the folder is marked immutable: clear the mark (chattr -i, as root), then run again"
fi
lines="STAGE 1
Processing .GZ files...
Processing file 1 of 1: $(shown_path "$protected/data.GZ").
Failed to create output file."
prose="elixir-unpack: $(shown_path "$protected/data"): $reason
elixir-unpack: $remedy
Stopped at the failure above, in $(shown_path "$protected/data.GZ"): 0 of 1 .GZ file was handled; nothing after it was touched."
expected="$(printf '%s\n' "$lines" | rows_in 80)
$(printf '%s\n' "$prose" | wrapped 80)"
[ -n "$wine" ] && expected="$expected

Press any key to close this window."
same "$final_rows" "$expected"

# Waits until the pane shows the meter, for at most 30 s.
wait_for_meter() {
  for _ in $(seq 300); do
    screen | grep -Eq "$meter_pattern" && return 0
    sleep 0.1
  done
  fail "no meter showed; the pane shows:"
  screen
  return 1
}

# The rows a pane 80 columns wide ends with when the run of $game is
# interrupted while it writes OUTPUT (shown as the tool names it) with the
# line's ENDING, then the shell's line for the status the tool ended with.
# On the tool's own console the empty line and the prompt come first.
interrupted_rows() {
  printf '%s\n' "$run" | sed -n 1,3p | sed "s|long.bin.GZ|$4|" | rows_in 80
  printf 'Interrupted in stage 1, at file 1 of 1, while writing %s: that file is incomplete; %s\n' \
    "$1" "$2" | wrapped 80
  [ -n "$wine" ] && printf '\n%s\n' "Press any key to close this window."
  echo "status $3"
}
whole="run the tool again to unpack it whole"
# The run's shell stays, to tell how the tool ended: a Ctrl+C signals the
# pane's whole process group, and Wine signals it as well.
status_of() { printf "trap : INT; %s; echo status \$?" "$1"; }
# Under Wine a Ctrl+C ends the process with STATUS_CONTROL_C_EXIT
# (0xC000013A), of which the shell sees the low byte; natively the signal
# ends it, 128 + SIGINT.
if [ -n "$wine" ]; then interrupt_status=58; else interrupt_status=130; fi

echo "8. a long file interrupted by Ctrl+C while the meter shows"
tool=$(tool_in "$game")
start "$(status_of "$tool")" 80
wait_for_meter && on_tmux send-keys -t watched C-c
watch_until_ended || exit 1
# The pane as it ends: on the tool's own console, after the key too.
same "$(rows)" \
  "$(interrupted_rows "$(shown_path "$game/long.bin")" "$whole" $interrupt_status long.bin.GZ)"
# The partial file is kept (natively the decoded bytes go to /dev/null).
[ -n "$wine" ] && { [ -s "$game/long.bin" ] || fail "the partial output is gone"; }
renew_output

if [ -z "$wine" ]; then
  # The signal is sent to the tool's own process, whose id the pane's shell
  # writes before it becomes the tool.
  pid_file="$folder/pid"
  by_pid() { status_of "sh -c 'echo \$\$ >$pid_file; exec $tool'"; }
  # The pane's shell tells of a job that a signal other than SIGINT ended:
  # "Terminated", or a job line naming the signal, over some rows. Its lines
  # are left out.
  without_job_report() {
    printf '%s\n' "$final_rows" |
      sed -E '/^(Terminated|Hangup)$|^[a-z]+: line [0-9]+: +[0-9]+ (Terminated|Hangup)/,/^status /{/^status /!d}'
  }

  echo "9. a long file ended by SIGTERM, sent by its process id, while the meter shows"
  start "$(by_pid)" 80
  wait_for_meter && kill -TERM "$(cat "$pid_file")"
  watch_until_ended || exit 1
  same "$(without_job_report)" "$(interrupted_rows "$game/long.bin" "$whole" 143 long.bin.GZ)"
  renew_output

  echo "10. an output the tool reads itself (.GZ) ended by SIGHUP: it is to be deleted"
  rm -f "$game/long.bin"
  mv "$game/long.bin.GZ" "$game/long.bin.GZ.GZ"
  start "$(by_pid)" 80
  wait_for_meter && kill -HUP "$(cat "$pid_file")"
  watch_until_ended || exit 1
  same "$(without_job_report)" \
    "$(interrupted_rows "$game/long.bin.GZ" "delete it, then run the tool again" 129 long.bin.GZ.GZ)"
  [ -s "$game/long.bin.GZ" ] || fail "the partial output is gone"
  rm -f "$game/long.bin.GZ"
  mv "$game/long.bin.GZ.GZ" "$game/long.bin.GZ"
  renew_output
fi

echo "11. the tool started where no game is (the download's folder): the first-mistake verdict"
download="$folder/download"
mkdir -p "$download" || exit 1
tool=$(tool_in "$download")
start "cd '$download' && $tool" 80
watch_until_ended || exit 1
nothing="STAGE 1
Processing .GZ files...
No files found in current directory or subdirectories.

STAGE 2
Processing .ELIXIR files...
No files found in current directory or subdirectories."
# The stage's empty line, then the verdict, which names the folder searched.
nothing_rows() {
  printf '%s\n' "$nothing" | rows_in 80
  printf '\n%s\n' "$1" | wrapped 80
  [ -n "$wine" ] && printf '\n%s\n' "Press any key to close this window."
}
same "$final_rows" "$(nothing_rows "Nothing to unpack here: no .GZ or .ELIXIR file lies in $(shown_path "$download/") or below it. Put the tool in the game's folder and start it there.")"

echo "11a. the same started from another working folder: the tool says it works on its own"
start "cd '$folder' && $tool" 80
watch_until_ended || exit 1
same "$final_rows" "$(nothing_rows "Nothing to unpack in $(shown_path "$download/"), the folder the tool lies in: no .GZ or .ELIXIR file lies there or below it. The tool works on its own folder, not on the one it was started from: put it in the game's folder and start it there.")"

echo "12. names that would pass for other names, their causes on the pane"
# Runs the tool on a folder of its own that holds one short .GZ file named
# NAME, standard output to a file, and checks that the pane shows its cause
# with the name as SHOWN.
shows_written_out() {
  lookalike="$folder/lookalike-$2"
  mkdir -p "$lookalike" || exit 1
  printf '\000\000\001\000short' >"$lookalike/$1.GZ"
  start "$(tool_in "$lookalike") >'$folder/output'"
  watch_until_ended || exit 1
  same "$(screen | joined_prose | grep '^elixir-unpack: ' | head -n 1)" \
    "elixir-unpack: $(shown_path "$lookalike/")$3.GZ: it is no game data, or it ends early: chunk 1 at byte 0 claims more bytes than the file holds: 256 bytes, of which 5 are left"
}
shows_written_out "$(printf 'a\342\200\213b\342\200\217c\342\201\246d')" invisible \
  "a<U+200B>b<U+200F>c<U+2066>d"
# No Windows name holds '<'.
[ -n "$wine" ] || shows_written_out "e<U+001B>f" letters "e<U+003C>U+001B>f"
echo "13. colour by outcome: data passed over, and where colour is not wanted"
passed_over="$folder/passed-over"
mkdir -p "$passed_over" || exit 1
tool=$(tool_in "$passed_over")
# One chunk of five bytes that hold no zlib stream: passed over.
renew_passed_over() {
  rm -f "$passed_over/data"
  printf '\000\000\000\005short' >"$passed_over/data.GZ"
}
renew_passed_over
start "$tool" 80
watch_until_ended || exit 1
outcome_in yellow "Done, but 1 chunk"
# NO_COLOR takes colour away where it holds anything at all; TERM=dumb too.
for setting in NO_COLOR=1 TERM=dumb; do
  renew_passed_over
  start "env $setting $tool" 80
  watch_until_ended || exit 1
  printf '%s\n' "$final" | joined_prose | grep -q '^Done, but 1 chunk' ||
    fail "$setting: the run did not end with its verdict: $final"
  shows_no_colour "$setting"
done
renew_passed_over
start "env NO_COLOR= $tool" 80
watch_until_ended || exit 1
outcome_in yellow "Done, but 1 chunk"
echo "the tool started where no game is: its verdict in yellow"
start "cd '$download' && $(tool_in "$download")" 80
watch_until_ended || exit 1
outcome_in yellow "Nothing to unpack here"

echo "14. a folder that cannot be searched: nothing was unpacked, the verdict says why"
unsearched="$folder/unsearched"
mkdir -p "$unsearched" || exit 1
printf '\000\000\000\000' >"$unsearched/data.GZ"
tool=$(tool_in "$unsearched")
if [ -n "$wine" ]; then
  mkdir "$unsearched/save*" || exit 1
else
  mkdir -m 000 "$unsearched/save" || exit 1
  [ "$(id -u)" -ne 0 ] || tool="setpriv --reuid=65534 --regid=65534 --clear-groups $tool"
fi
start "$tool" 80
watch_until_ended
ended=$?
[ -n "$wine" ] || chmod 755 "$unsearched/save"
[ $ended -eq 0 ] || exit 1
prose=$(screen | joined_prose)
cause=$(printf '%s\n' "$prose" | grep '^elixir-unpack: ' | head -n 1)
[ -n "$wine" ] || same "$cause" "elixir-unpack: $unsearched/save/: Permission denied"
# The folder and the reason as the cause gave them, its last ": " apart.
told=${cause#elixir-unpack: }
same "$(printf '%s\n' "$prose" | grep '^Nothing was unpacked')" \
  "Nothing was unpacked: the folder ${told%: *} (${told##*: }) could not be searched, and each stage that met it found nothing. Give this user the right to read that folder, or move it out of the game's folder, run the tool, then move it back."
outcome_in red "Nothing was unpacked"
[ ! -e "$unsearched/data" ] || fail "the .GZ file beside the folder was decoded"
exit $failed
