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
#       the tool's progress line for a game folder named ゲーム below FOLDER.
set -u
mode=$1 script=$2 wine=$3 program=$4

quoted() { printf "'%s'" "$(printf %s "$1" | sed "s/'/'\\\\''/g")"; }

# Runs the arguments under the terminal; prints what reached it and yields
# the program's exit status. Its standard error goes to $errors.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
on_terminal() {
  command="stty cols 1000 rows 50 && exec"
  for argument; do command="$command $(quoted "$argument")"; done
  raw=$(SHELL=/bin/sh "$script" -qec "$command 2>$(quoted "$errors")" /dev/null </dev/null)
  status=$?
  printf '%s\n' "$raw" | LC_ALL=C awk '{ print visible($0) }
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
    }'
  return $status
}

# Compares what arrived with what was expected, showing both when they differ.
same() {
  [ "$1" = "$2" ] && return 0
  printf 'expected:\n%s\n---\narrived:\n%s\n---\n' "$2" "$1"
  cat "$errors" >&2
  return 1
}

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
4 through std::cout"
  ;;
progress)
  folder=$5
  rm -rf "$folder" && mkdir -p "$folder/ゲーム/データ" || exit 1
  folder=$(cd "$folder" && pwd -P)
  game="$folder/ゲーム"
  : >"$game/データ/音楽.pak.GZ"
  cp "$program" "$game/" || exit 1
  arrived=$(cd "$folder" && on_terminal "$wine" "$game/$(basename "$program")")
  status=$?
  [ "$status" -eq 0 ] || { printf '%s\n' "$arrived"; echo "the tool exited with status $status"; exit 1; }
  windows_path=$(printf 'Z:%s' "$game/データ/音楽.pak.GZ" | tr / '\\')
  same "$arrived" "STAGE 1
Processing .GZ files...
Processing file 1 of 1: $windows_path.

STAGE 2
Processing .ELIXIR files...
No files found in current directory or subdirectories." || exit 1
  # The run leaves its one output beside the input, and nothing else.
  same "$(cd "$folder" && find . | LC_ALL=C sort)" "$(printf '%s\n' . ./ゲーム ./ゲーム/データ \
    "./ゲーム/$(basename "$program")" ./ゲーム/データ/音楽.pak ./ゲーム/データ/音楽.pak.GZ |
    LC_ALL=C sort)"
  ;;
*)
  echo "unknown mode $mode"
  exit 2
  ;;
esac
