#!/bin/sh
# Fails unless the desktop launcher of the Linux package, started as a file
# manager starts it, runs the tool beside it in a terminal and waits for
# Enter before the terminal closes:
# - its Exec line is read as desktop entries are: the file's own escapes of a
#   string undone, then split into arguments with the Exec quoting undone,
#   and %k filled in with the launcher's own path, as one argument;
# - those arguments run, with no shell between, in a tmux pane (the
#   terminal), on the sample game folder in a path with a blank; the pane
#   shows the tool's lines and the prompt, its program ends only on Enter
#   (and with it a terminal of Terminal=true), and the
#   folder holds what the tool unpacks (tools/sample-unpacked.txt);
# - the same Exec line handed as it is written to sh unpacks nothing: its
#   quoting is not the shell's.
#   check-desktop-launcher.sh LAUNCHER TOOL MAKE_SAMPLE WORK
set -eu
launcher=$1 tool=$2 make_sample=$3 work=$4
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work"
# A tmux of its own, never the one this may run inside.
unset TMUX
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

# exec_words FILE PATH: the Exec line of FILE as shell words, one per
# argument, with %k as PATH; fails on anything the desktop-entry rules
# forbid or leave undefined.
exec_words() {
  LC_ALL=C awk -v location="$2" '
    function fail(why) { print "Exec: " why > "/dev/stderr"; failed = 1; exit 1 }
    function word(text) { gsub(/\047/, "\047\\\047\047", text); return "\047" text "\047" }
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && /^Exec[ \t]*=/ { value = $0; sub(/^Exec[ \t]*=[ \t]*/, "", value) }
    END {
      if (failed) exit 1
      if (value == "") fail("no Exec key in [Desktop Entry]")
      # The escapes of a string value: \s, \n, \t, \r and \\.
      text = ""
      for (i = 1; i <= length(value); i++) {
        c = substr(value, i, 1)
        if (c == "\\") {
          e = substr(value, ++i, 1)
          if (e == "s") c = " "; else if (e == "n") c = "\n"; else if (e == "t") c = "\t"
          else if (e == "r") c = "\r"; else if (e == "\\") c = "\\"
          else fail("\\" e " is no escape of a string")
        }
        text = text c
      }
      # The arguments: separated by spaces; a quoted one between double
      # quotes, in which a backslash escapes " ` $ and \; field codes only
      # in unquoted arguments.
      n = length(text); i = 1; words = ""
      while (i <= n) {
        c = substr(text, i, 1)
        if (c == " ") { i++; continue }
        arg = ""
        if (c == "\"") {
          for (i++; i <= n && (c = substr(text, i, 1)) != "\""; i++) {
            if (c == "\\") {
              c = substr(text, ++i, 1)
              if (c !~ /["`$\\]/) fail("\\" c " inside quotes")
            }
            arg = arg c
          }
          if (i > n) fail("a quote that does not end")
          i++
          if (i <= n && substr(text, i, 1) != " ") fail("a quoted argument runs on")
        } else {
          for (; i <= n && (c = substr(text, i, 1)) != " "; i++) {
            if (c ~ /[\t\n"\047\\><~|&;$*?#()`]/) fail("a reserved character unquoted: " c)
            if (c == "%") {
              code = substr(text, ++i, 1)
              if (code == "%") c = "%"
              else if (code == "k") {
                if (arg != "" || (i < n && substr(text, i + 1, 1) != " ")) fail("%k inside an argument")
                c = location
              } else fail("the field code %" code ", which this launcher does not use")
            }
            arg = arg c
          }
        }
        words = words (words == "" ? "" : " ") word(arg)
      }
      print words
    }' "$1"
}

# sample_folder NAME: a fresh sample game folder in a path with a blank,
# with the tool and the launcher in it; prints the folder.
sample_folder() {
  game="$work/$1/My Game"
  "$make_sample" "$game" >/dev/null
  cp "$tool" "$game/elixir-unpack"
  cp "$launcher" "$game/elixir-unpack.desktop"
  # As the tool shows it: the canonical path.
  (cd "$game" && pwd -P)
}

# A pane keeps what it showed once its program has ended, so that a run that
# does not wait can still be read.
echo "set-option -g remain-on-exit on" >"$work/tmux.conf"
shown() {
  tmux -S "$socket" capture-pane -p -J -t launcher
}
program_ended() {
  [ "$(tmux -S "$socket" display-message -p -t launcher '#{pane_dead}')" = 1 ]
}
# pane_shows TEXT: waits up to 30 s for the pane to show TEXT.
pane_shows() {
  tries=0
  while ! shown | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ "$tries" -lt 300 ] || return 1
    sleep 0.1
  done
}

game=$(sample_folder launcher)
words=$(exec_words "$launcher" "$game/elixir-unpack.desktop")
printf 'Exec, as arguments: %s\n' "$words"
eval "set -- $words"
[ $# -ge 2 ] || fail "Exec holds one word: tmux would hand it to a shell"
tmux -S "$socket" -f "$work/tmux.conf" new-session -d -s launcher -x 250 -y 50 -- "$@"
pane_shows "Press Enter to close this window." || { shown; fail "the terminal never showed the prompt"; }
sleep 1
shown=$(shown)
printf '%s\n' "$shown"
! program_ended || fail "the program in the terminal ended without waiting for Enter"
for line in "STAGE 1" "Processing file 2 of 2: $game/data/sound.ELIXIR.GZ." "STAGE 2" \
  "Processing file 2 of 2: $game/data/levels/level1.ELIXIR."; do
  printf '%s\n' "$shown" | grep -qxF -- "$line" || fail "the terminal did not show: $line"
done
tmux -S "$socket" send-keys -t launcher Enter
tries=0
until program_ended; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || fail "the program in the terminal went on after Enter"
  sleep 0.1
done
sh "$here/tools/list-files.sh" "$game" elixir-unpack elixir-unpack.desktop >"$work/unpacked"
diff -u "$here/tools/sample-unpacked.txt" "$work/unpacked" ||
  fail "the launcher's run left something else in the game folder"
echo "The launcher ran the tool on $game and waited for Enter."

# The Exec line as it stands in the file, with only %k replaced, run by sh.
raw_game=$(sample_folder raw)
raw=$(sed -n 's/^Exec[ \t]*=[ \t]*//p' "$launcher")
raw=$(printf '%s\n' "$raw" | sed "s|%k|'$raw_game/elixir-unpack.desktop'|")
printf 'Exec raw to sh: %s\n' "$raw"
sh -c "$raw" </dev/null >"$work/raw.out" 2>&1 || true
sed 's/^/  /' "$work/raw.out"
[ ! -e "$raw_game/data/music.pak" ] || fail "the raw Exec line, run by sh, unpacked the folder"
echo "The raw Exec line, run by sh, unpacked nothing."
