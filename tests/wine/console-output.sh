#!/bin/sh
# What a Windows program prints on a console, checked where it arrives. Wine
# makes a pseudo-terminal the process's console, so the program runs under
# util-linux's script(1), whose terminal is made wide enough that no line
# wraps; what shows on it is compared, without the terminal's control
# sequences and carriage returns.
#
#   console-output.sh lines SCRIPT WINE TEST_EXE
#       the console test's lines;
#   console-output.sh progress SCRIPT WINE TOOL_EXE FOLDER
#       the tool's progress line for a game folder named ゲーム below FOLDER,
#       then its prompt, which a key answers;
#   console-output.sh keys SCRIPT WINE TEST_EXE
#       keys that do not end the tool's wait, through the console test;
#   console-output.sh pause SCRIPT WINE TOOL_EXE FOLDER
#       when the tool waits at the end of a run, and when it does not;
#   console-output.sh device SCRIPT WINE TOOL_EXE FOLDER
#       a CON.GZ on a console, where CON names the console itself: it is read
#       as the file it is, and its output, named CON, is refused.
set -u
mode=$1 script=$2 wine=$3 program=$4
. "$(dirname "$0")/../support/shell/helpers.sh"

quoted() { printf "'%s'" "$(printf %s "$1" | sed "s/'/'\\\\''/g")"; }

# Runs the arguments under the terminal; prints what reached it and yields
# the program's exit status. Its standard error goes to $errors. The
# terminal's input comes from the function named by $keys, which runs beside
# the program and may watch $screen; it stays open until the program has
# ended (see wait_until_ended), since script(1) turns the end of its input
# into Ctrl+D. Without
# $keys the input ends at once.
work=$(mktemp -d)
# A test that failed shows its last run's standard error.
trap '[ "$failed" -eq 0 ] || cat "$errors" >&2 2>/dev/null; rm -rf "$work"' EXIT
errors=$work/errors screen=$work/screen ended=$work/ended
keys=""
on_terminal() {
  rm -f "$ended" "$work/status" "$screen" "$work/waited"
  # Wine signals the terminal's process group on Ctrl+C as well: the shell
  # that runs the program stays, to tell how the program ended.
  command="trap : INT; stty cols 1000 rows 50 && { "
  for argument; do command="$command $(quoted "$argument")"; done
  command="$command 2>$(quoted "$errors"); echo \$? >$(quoted "$work/status"); }; : >$(quoted "$ended")"
  if [ -n "$keys" ]; then
    { "$keys"; wait_until_ended; } |
      SHELL=/bin/sh "$script" -qfec "$command" /dev/null >"$screen"
  else
    SHELL=/bin/sh "$script" -qfec "$command" /dev/null </dev/null >"$screen"
  fi
  LC_ALL=C awk '{ print visible($0) }
    # A cursor move forward over a cleared line shows as spaces.
    function visible(line, shown, count) {
      shown = ""
      while (match(line, /\033(\[[0-9;?]*[ -\/]*[@-~]|\][^\007]*\007|[()][0-9A-Za-z])/)) {
        shown = shown substr(line, 1, RSTART - 1)
        if (substr(line, RSTART + RLENGTH - 1, 1) == "C" && substr(line, RSTART + 1, 1) == "[") {
          count = substr(line, RSTART + 2, RLENGTH - 3) + 0
          for (count = count ? count : 1; count > 0; count--) shown = shown " "
        }
        line = substr(line, RSTART + RLENGTH)
      }
      gsub(/\r/, "", line)
      gsub(/\r/, "", shown)
      return shown line
    }' "$screen"
  return "$(cat "$work/status" 2>/dev/null || echo 125)"
}

# Waits until the program has ended, for at most 60 s: a program that still
# waits for a key then gets Ctrl+D, as the input ends.
wait_until_ended() {
  for _ in $(seq 600); do [ -e "$ended" ] && return 0; sleep 0.1; done
}

# Waits, at most 30 s, until the prompt shows on the terminal.
prompt='Press any key to close this window.'
await_prompt() {
  for _ in $(seq 300); do
    grep -q "$prompt" "$screen" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Keys for a run that is to wait: once the prompt shows and the program has
# not ended a second later, it is waiting (noted in $work/waited); then one
# key ends the wait.
key_after_prompt() {
  await_prompt || return 0
  sleep 1
  [ -e "$ended" ] || : >"$work/waited"
  printf x
}

# Ctrl+C after the prompt, which ends the wait with status 0.
control_c_after_prompt() {
  await_prompt && sleep 1 && printf '\003'
}

# No key at all, for a run that is not to wait: one that waits all the same
# shows its prompt, and fails.
no_key() { :; }

# Runs the tool on a console of its own, started from FOLDER, until a key
# answers its prompt; sets $arrived to what showed, and ends the script
# unless the tool ended with status 0.
#   run_tool_until_key FOLDER TOOL
run_tool_until_key() {
  arrived=$(cd "$1" && keys=key_after_prompt on_terminal "$wine" "$2")
  status=$?
  [ "$status" -eq 0 ] || { printf '%s\n' "$arrived"; echo "the tool exited with status $status"; exit 1; }
}

# A Linux path as the Windows program names it.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

text='ゲーム café'
case $mode in
lines)
  arrived=$(on_terminal "$wine" "$program" --gtest_filter=ConsoleLines.AConsoleTakesTheLinesAsText \
    --gtest_color=no)
  status=$?
  printf '%s\n' "$arrived"
  [ "$status" -eq 0 ] || { echo "the test exited with status $status"; exit 1; }
  same "$(printf '%s\n' "$arrived" | grep '^[0-9] through')" "1 through write_line: $text
2 through std::cout
3 through the console: $text
4 through std::cout
5 through write_line: a�b"
  ;;
progress)
  folder=$5
  rm -rf "$folder" && mkdir -p "$folder/ゲーム/データ" || exit 1
  folder=$(cd "$folder" && pwd -P)
  game="$folder/ゲーム"
  : >"$game/データ/音楽.pak.GZ"
  cp "$program" "$game/" || exit 1
  run_tool_until_key "$folder" "$game/$(basename "$program")"
  same "$arrived" "STAGE 1
Processing .GZ files...
Processing file 1 of 1: $(windows_path "$game/データ/音楽.pak.GZ").

STAGE 2
Processing .ELIXIR files...
No files found in current directory or subdirectories.


$prompt" || exit 1
  # The run leaves its one output beside the input, and nothing else.
  same "$(cd "$folder" && find . | LC_ALL=C sort)" "$(printf '%s\n' . ./ゲーム ./ゲーム/データ \
    "./ゲーム/$(basename "$program")" ./ゲーム/データ/音楽.pak ./ゲーム/データ/音楽.pak.GZ |
    LC_ALL=C sort)"
  ;;
device)
  folder=$5
  rm -rf "$folder" && mkdir -p "$folder/game" && cp "$program" "$folder/game/" || exit 1
  folder=$(cd "$folder" && pwd -P)
  # One chunk: its length, then a zlib stream of "data".
  printf '\000\000\000\014\170\234\113\111\054\111\004\000\004\000\001\233' \
    >"$folder/game/CON.GZ"
  run_tool_until_key "$folder" "$folder/game/$(basename "$program")"
  same "$arrived" "STAGE 1
Processing .GZ files...
Processing file 1 of 1: $(windows_path "$folder/game/CON.GZ").
Failed to create output file.

$prompt" || exit 1
  same "$(cd "$folder" && find . | LC_ALL=C sort)" "$(printf '%s\n' . ./game ./game/CON.GZ \
    "./game/$(basename "$program")" | LC_ALL=C sort)"
  ;;
keys)
  arrived=$(keys=no_key on_terminal "$wine" "$program" \
    --gtest_filter=ConsolePause.OnlyAKeyPressEndsTheWait --gtest_color=no)
  status=$?
  printf '%s\n' "$arrived"
  [ "$status" -eq 0 ] || { echo "the test exited with status $status"; exit 1; }
  printf '%s\n' "$arrived" | grep -q '^\[       OK \] ConsolePause.OnlyAKeyPressEndsTheWait' ||
    { echo "the test did not run"; exit 1; }
  ;;
pause)
  # The tool in a game folder with nothing to unpack: the run's lines are
  # the two stages' headings and searches.
  folder=$5
  rm -rf "$folder" && mkdir -p "$folder/game" && cp "$program" "$folder/game/" || exit 1
  folder=$(cd "$folder" && pwd -P)
  tool="$folder/game/$(basename "$program")"
  run="STAGE 1
Processing .GZ files...
No files found in current directory or subdirectories.

STAGE 2
Processing .ELIXIR files...
No files found in current directory or subdirectories."

  echo "a console of its own: the tool waits for a key, then ends"
  arrived=$(keys=key_after_prompt on_terminal "$wine" "$tool")
  same "$arrived (status $?)" "$run


$prompt (status 0)"
  [ -e "$work/waited" ] || fail "the tool did not wait for the key"

  echo "Ctrl+C during the wait ends it, with status 0"
  arrived=$(keys=control_c_after_prompt on_terminal "$wine" "$tool")
  same "$arrived (status $?)" "$run


$prompt (status 0)"

  echo "a console that cmd shares: no wait"
  arrived=$(keys=no_key on_terminal "$wine" cmd /c "$(windows_path "$tool")")
  same "$arrived (status $?)" "$run (status 0)"

  echo "standard input redirected: no wait"
  arrived=$(keys=no_key on_terminal sh -c '"$1" "$2" </dev/null' sh "$wine" "$tool")
  same "$arrived (status $?)" "$run (status 0)"

  echo "standard output to a file: no wait, and the file holds the run's lines alone"
  arrived=$(keys=no_key on_terminal sh -c '"$1" "$2" >"$3"' sh "$wine" "$tool" "$work/output")
  same "$arrived (status $?)" " (status 0)"
  same "$(tr -d '\r' <"$work/output")" "$run"
  # Every line ends in CR LF, as text-mode output writes it.
  [ "$(tr -cd '\r' <"$work/output" | wc -c)" -eq 8 ] || fail "not 8 CR LF line ends"

  echo "the console goes away during the wait: nothing is left running"
  close_after_prompt() {
    await_prompt && pkill -TERM -P "$$" -x script
    : >"$ended"
  }
  keys=close_after_prompt on_terminal "$wine" "$tool" >/dev/null
  for _ in $(seq 100); do
    pgrep -f "$folder/game" >/dev/null || break
    sleep 0.1
  done
  if pgrep -f "$folder/game" >/dev/null; then
    fail "the tool still runs after its console went away: $(pgrep -af "$folder/game")"
    pkill -KILL -f "$folder/game"
  fi
  exit $failed
  ;;
*)
  echo "unknown mode $mode"
  exit 2
  ;;
esac
