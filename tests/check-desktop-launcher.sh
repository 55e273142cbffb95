#!/bin/sh
# Fails unless the desktop launcher of the Linux package, started by the
# launchers' own code, does in a terminal what it should, in a game folder
# whose path holds a blank and a parenthesis:
# - GLib's (GDesktopAppInfo, as GNOME's and Xfce's file managers start it):
#   it runs the tool beside it, titles the window after the tool, waits for
#   Enter, and the folder then holds what the tool unpacks
#   (tools/sample-unpacked.txt);
# - GLib's, with a tool that lacks its execute bit: it shows the line
#   "chmod +x elixir-unpack", waits, and unpacks nothing;
# - GLib's, from the entry's text with no file behind it (so %k is empty),
#   and dex (which passes %k as it is written): it shows how to start it,
#   waits, and unpacks nothing;
# - KDE's (kioclient5 exec, as Dolphin starts it): as GLib's first case.
# The terminal is a stand-in under the names those launchers look for; it
# runs the command it is given in a tmux pane, which the test reads.
#   check-desktop-launcher.sh LAUNCHER TOOL MAKE_SAMPLE WORK
set -eu
launcher=$1 tool=$2 make_sample=$3 work=$4
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/support/shell/helpers.sh"
rm -rf "$work"
mkdir -p "$work/bin"
for program in dex kioclient5 tmux; do
  command -v "$program" >/dev/null ||
    fail_now "$program is missing (scripts/install-deps.sh installs it)"
done
tmux_server tmux
# GLib's Python binding is Debian's, beside the system's python3.
/usr/bin/python3 -c 'from gi.repository import Gio' ||
  fail_now "python3-gi is missing (scripts/install-deps.sh installs it)"

# The stand-in terminal: drops the terminal's own options up to the one that
# starts the command (-e, -x or --), notes its name and runs the command in a
# fresh tmux pane that keeps what it showed once its program has ended.
cat >"$work/bin/terminal" <<EOF
#!/bin/sh
echo "\$(basename "\$0")" >"$work/terminal-used"
while [ \$# -gt 0 ]; do
  case \$1 in -e | -x | --) shift; break ;; esac
  shift
done
tmux -S "$socket" new-session -d -s launcher -x 250 -y 50 -- "\$@"
EOF
on_tmux set-option -g remain-on-exit on
chmod +x "$work/bin/terminal"
for name in xterm x-terminal-emulator konsole; do
  ln -s terminal "$work/bin/$name"
done
# Only the system's programs and the stand-in, so that no real terminal and
# no other python3 is taken; settings, caches and runtime files of the
# test's own, and no display.
PATH=$work/bin:/usr/bin:/bin
mkdir -m 700 "$work/config" "$work/cache" "$work/data" "$work/runtime"
export PATH XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY

# game_folder NAME: a fresh sample game folder in a path with a blank and a
# parenthesis, with the tool and the launcher in it as the package has them;
# prints the folder.
game_folder() {
  game="$work/$1/My Game (1998)"
  "$make_sample" "$game" >/dev/null
  cp "$tool" "$game/elixir-unpack"
  cp "$launcher" "$game/elixir-unpack.desktop"
  chmod 755 "$game/elixir-unpack" "$game/elixir-unpack.desktop"
  # As the tool shows it: the canonical path.
  (cd "$game" && pwd -P)
}

shown() {
  pane_text launcher
}
program_ended() {
  [ "$(on_tmux display-message -p -t launcher '#{pane_dead}')" = 1 ]
}
# pane_shows TEXT: waits up to 30 s for the pane to show TEXT.
pane_shows() {
  tries=0
  while ! { on_tmux has-session -t launcher 2>/dev/null && shown | grep -qF -- "$1"; }; do
    tries=$((tries + 1))
    [ "$tries" -lt 300 ] || return 1
    sleep 0.1
  done
}
# shows_line LINE: the pane shows LINE as a whole line.
shows_line() {
  printf '%s\n' "$shown" | grep -qxF -- "$1" || fail_now "the terminal did not show: $1"
}

# started_by WHO: starts the launcher of $game the way WHO does; the pane's
# screen is then in $shown, once it has prompted for Enter.
started_by() {
  desktop=$game/elixir-unpack.desktop
  rm -f "$work/terminal-used"
  case $1 in
  glib)
    /usr/bin/python3 -c 'import sys; from gi.repository import Gio
Gio.DesktopAppInfo.new_from_filename(sys.argv[1]).launch([], None)' "$desktop" ;;
  glib-without-file)
    /usr/bin/python3 -c 'import sys; from gi.repository import GLib, Gio
entry = GLib.KeyFile(); entry.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)
Gio.DesktopAppInfo.new_from_keyfile(entry).launch([], None)' "$desktop" ;;
  dex) dex "$desktop" ;;
  kde) kioclient5 exec "$desktop" 2>"$work/kde.err" || { cat "$work/kde.err"; false; } ;;
  esac
  pane_shows "Press Enter to close this window." ||
    { shown; fail_now "$1: the terminal never prompted"; }
  sleep 0.5
  shown=$(shown)
  echo "--- started by $1, through the terminal named $(cat "$work/terminal-used"):"
  printf '%s\n' "$shown" | sed -n '/./,$p'
  ! program_ended || fail_now "$1: the program in the terminal ended without waiting for Enter"
}
# closed_with_enter: Enter ends the program in the terminal.
closed_with_enter() {
  on_tmux send-keys -t launcher Enter
  tries=0
  until program_ended; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail_now "the program in the terminal went on after Enter"
    sleep 0.1
  done
  on_tmux kill-session -t launcher
}
ran_the_tool() {
  for line in "STAGE 1" "Processing file 2 of 2: $game/data/sound.ELIXIR.GZ." "STAGE 2" \
    "Processing file 2 of 2: $game/data/levels/level1.ELIXIR."; do
    shows_line "$line"
  done
  title=$(pane_title launcher)
  [ "$title" = elixir-unpack ] || fail_now "the window's title is \"$title\", not the tool's name"
  closed_with_enter
  sh "$here/tools/list-files.sh" "$game" elixir-unpack elixir-unpack.desktop >"$work/unpacked"
  diff -u "$here/tools/sample-unpacked.txt" "$work/unpacked" ||
    fail_now "the launcher's run left something else in the game folder"
}
unpacked_nothing() {
  closed_with_enter
  [ ! -e "$game/data/music.pak" ] || fail_now "the tool ran"
}
how_to_start="This launcher cannot see its folder: double-click it in the file manager."

game=$(game_folder glib)
started_by glib
ran_the_tool

game=$(game_folder not-executable)
chmod -x "$game/elixir-unpack"
started_by glib
shows_line "chmod +x elixir-unpack"
unpacked_nothing

game=$(game_folder glib-without-file)
started_by glib-without-file
shows_line "$how_to_start"
unpacked_nothing

game=$(game_folder dex)
started_by dex
shows_line "$how_to_start"
unpacked_nothing

game=$(game_folder kde)
started_by kde
ran_the_tool
echo "GLib and KDE ran the tool from the launcher; where it lacks its folder or execute bit, it says so."
