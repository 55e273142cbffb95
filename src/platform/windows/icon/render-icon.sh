#!/bin/sh
# Renders the application icon from its text form (see the text's own
# header) into an ICO file: one image of 32 by 32 pixels, 32 bits each, with
# its opacity. The same text always gives the same bytes.
#   render-icon.sh elixir-unpack-icon.txt elixir-unpack.ico
#   render-icon.sh --check elixir-unpack-icon.txt elixir-unpack.ico
# The second form fails unless the icon file is what the text renders to.
set -eu
if [ "$1" = --check ]; then
  rendered=$(mktemp)
  trap 'rm -f "$rendered"' EXIT
  sh "$0" "$2" "$rendered"
  cmp "$rendered" "$3" || { echo "$3 is not what $2 renders to: run $0 $2 $3"; exit 1; }
  echo "$3 is what $2 renders to"
  exit 0
fi
source=$1 icon=$2
escapes=$(LC_ALL=C awk '
  function fail(why) { print why > "/dev/stderr"; failed = 1; exit 1 }
  function byte(value) { out = out sprintf("\\%03o", value % 256) }
  function le16(value) { byte(value); byte(int(value / 256)) }
  function le32(value) { le16(value % 65536); le16(int(value / 65536)) }
  function hex(digits, i, value) {
    value = 0
    for (i = 1; i <= length(digits); i++) value = value * 16 + index("0123456789abcdef", substr(digits, i, 1)) - 1
    return value
  }
  $1 == "palette" {
    if (length($2) != 1 || length($3) != 8 || $3 ~ /[^0-9a-f]/) fail("bad palette line: " $0)
    colour[$2] = $3
  }
  $1 == "map" { row[rows++] = $2 }
  END {
    if (failed) exit 1
    size = 32
    if (rows != size) fail("the map has " rows " rows, not " size)
    for (y = 0; y < size; y++) {
      if (length(row[y]) != size) fail("map row " y + 1 " is not " size " pixels wide")
      for (x = 1; x <= size; x++) if (!(substr(row[y], x, 1) in colour)) fail("map row " y + 1 ": a letter without a colour")
    }
    pixels = size * size * 4
    mask = size * 4
    # The icon directory, with its one entry: the image follows at byte 22.
    le16(0); le16(1); le16(1)
    byte(size); byte(size); byte(0); byte(0); le16(1); le16(32); le32(40 + pixels + mask); le32(22)
    # The image: its header (twice the height, for the mask), the pixels as
    # blue, green, red and opacity from the bottom row up, and the mask,
    # which opacity makes unused.
    le32(40); le32(size); le32(2 * size); le16(1); le16(32); le32(0); le32(pixels)
    le32(0); le32(0); le32(0); le32(0)
    for (y = size - 1; y >= 0; y--) {
      for (x = 1; x <= size; x++) {
        c = colour[substr(row[y], x, 1)]
        byte(hex(substr(c, 5, 2))); byte(hex(substr(c, 3, 2))); byte(hex(substr(c, 1, 2))); byte(hex(substr(c, 7, 2)))
      }
    }
    for (i = 0; i < mask; i++) byte(0)
    printf "%s", out
  }' "$source")
printf "$escapes" >"$icon"
