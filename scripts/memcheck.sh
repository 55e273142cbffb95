#!/bin/sh
# Runs the native executable under valgrind's memcheck over the sample game
# folder, once whole and once with a damaged file in each stage. Fails on
# any memory error or leak.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native --target elixir-unpack make_sample >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/elixir-memcheck.XXXXXX")
trap 'rm -rf "$work"' EXIT
check() {
  game=$1
  cp build/native/bin/elixir-unpack "$game/"
  valgrind --quiet --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect,possible "$game/elixir-unpack" >/dev/null
  echo "memcheck clean: $2"
}
build/native/bin/make_sample "$work/whole" >/dev/null
check "$work/whole" "sample folder"

build/native/bin/make_sample "$work/damaged" >/dev/null
printf '\000\000\377\377cut' >> "$work/damaged/data/music.pak.GZ"
check "$work/damaged" "stage 1 failing"
build/native/bin/make_sample "$work/damaged2" >/dev/null
rm "$work/damaged2/data/sound.ELIXIR.GZ" "$work/damaged2/data/music.pak.GZ"
printf 'EARC\000\000\000\000' > "$work/damaged2/data/bad.ELIXIR"
check "$work/damaged2" "stage 2 failing"
