#!/bin/sh
# Installs what is missing, builds the Linux executable and runs it on a
# sample game folder made for the purpose, then shows what it wrote and
# removes the sample folder.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --native

cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DELIXIR_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo >/dev/null

# The sample folder lives only as long as the demo: it is removed however the
# demo ends.
sample=$(mktemp -d "${TMPDIR:-/tmp}/elixir-sample.XXXXXX")
trap 'rm -rf "$sample"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
game=$sample/game
build/demo/bin/make_sample "$game" >/dev/null
cp build/demo/bin/elixir-unpack "$game/"
echo "Sample game folder: $game"
echo "Before:"
(cd "$game" && find . -mindepth 1 | sort | sed 's/^/  /')
echo
echo "\$ $game/elixir-unpack"
"$game/elixir-unpack"
echo "After:"
(cd "$game" && find . -mindepth 1 | sort | sed 's/^/  /')
echo
echo "Removing the sample game folder $game."
