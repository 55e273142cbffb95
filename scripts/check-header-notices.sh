#!/bin/sh
# Checks that every header-only library whose headers the shipped executable
# includes has its row "(headers) NAME" in packaging/notices/libraries.txt
# and its notice packaging/notices/NAME.txt: such a library leaves no file in
# a link map, so scripts/third-party-notices.sh cannot find it there.
#
# BUILD is a Ninja build of the Windows executable. Its compiler sees the
# host's include folder (ELIXIR_HEADER_INCLUDE_ROOT, cmake/Dependencies.cmake)
# only through the header shims, so every header it read from there is one
# of such a library, named by its first folder there. Both executables are
# built from the same sources.
#   sh scripts/check-header-notices.sh BUILD [NINJA]
set -eu
build=$1
ninja=${2:-ninja}
notices=$(dirname "$0")/../packaging/notices
root=$(sed -n 's/^ELIXIR_HEADER_INCLUDE_ROOT:PATH=//p' "$build/CMakeCache.txt")
[ -n "$root" ] || { echo "$build/CMakeCache.txt names no ELIXIR_HEADER_INCLUDE_ROOT" >&2; exit 1; }

# The headers that the objects of the shipped code (src/) read, by the
# compiler's own account of each object's inputs.
headers=$("$ninja" -C "$build" -t deps | awk '
  /^[^ ]/ { shipped = index($1, "src/CMakeFiles/") == 1; next }
  shipped { print $1 }')
[ -n "$headers" ] || { echo "$build: the build holds no object of src/" >&2; exit 1; }
libraries=$(printf '%s\n' "$headers" | sed -n "s|^$root/\([^/]*\)/.*|\1|p" | sort -u)
[ -n "$libraries" ] || { echo "$build: no header-only library found under $root" >&2; exit 1; }

rows=$(sed -e 's/#.*//' "$notices/libraries.txt" | awk '$1 == "(headers)" { print $2 }')
missing=0
for library in $libraries; do
  if ! printf '%s\n' "$rows" | grep -qx "$library"; then
    echo "$library: its headers are compiled in, but packaging/notices/libraries.txt has no" \
      "row \"(headers) $library\"" >&2
    missing=$((missing + 1))
  elif [ ! -f "$notices/$library.txt" ]; then
    echo "$library: no notice packaging/notices/$library.txt" >&2
    missing=$((missing + 1))
  else
    echo "$library: compiled in from its headers, with its row and notice"
  fi
done
[ "$missing" -eq 0 ]
