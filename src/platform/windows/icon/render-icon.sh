#!/bin/sh
# Renders the application icon from its text form (see the text's own
# header) into an ICO file: one image for each size the text's "sizes" line
# names, 32 bits a pixel, with opacity. A size with a pixel map of its own
# takes it as it is; every other size is drawn from the shapes of the
# drawing, each pixel as much of each colour as covers it. The same text
# always gives the same bytes: the arithmetic is exact, in whole numbers.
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
# The bytes, as octal escapes for printf, a few hundred a line: awk cannot
# write a zero byte everywhere, printf can.
LC_ALL=C awk '
  function fail(why) { print why > "/dev/stderr"; failed = 1; exit 1 }
  function byte(value) { out = out sprintf("\\%03o", value % 256) }
  function flush() { print out; out = "" }
  function le16(value) { byte(value); byte(int(value / 256)) }
  function le32(value) { le16(value % 65536); le16(int(value / 65536)) }
  function hex(digits, i, value) {
    value = 0
    for (i = 1; i <= length(digits); i++) value = value * 16 + index("0123456789abcdef", substr(digits, i, 1)) - 1
    return value
  }
  function need(count) { if (NF != count) fail("line " NR " wants " count - 1 " values: " $0) }
  $1 == "palette" {
    if (NF != 3 || length($2) != 1 || length($3) != 8 || $3 ~ /[^0-9a-f]/) fail("bad palette line: " $0)
    colour[$2] = $3
    next
  }
  $1 == "sizes" { for (i = 2; i <= NF; i++) size_list[++sizes] = $i; next }
  $1 == "map" { need(3); map_rows[$2]++; map[$2, map_rows[$2] - 1] = $3; next }
  # Shapes, in painting order, on a canvas of 256 by 256 units.
  $1 == "circle" || $1 == "ring" || $1 == "rect" || $1 == "box" {
    count = ($1 == "circle") ? 5 : ($1 == "ring") ? 6 : 6
    if ($1 == "box") { need(5); clip_x0 = $2; clip_y0 = $3; clip_x1 = $4; clip_y1 = $5; next }
    need(count)
    shapes++
    kind[shapes] = $1
    for (i = 2; i < NF; i++) arg[shapes, i - 1] = $i
    paint[shapes] = $NF
    clip[shapes, 0] = clip_x0; clip[shapes, 1] = clip_y0; clip[shapes, 2] = clip_x1; clip[shapes, 3] = clip_y1
    next
  }
  $1 == "unbox" { clip_x0 = 0; clip_y0 = 0; clip_x1 = 256; clip_y1 = 256; next }
  /^#/ || NF == 0 { next }
  { fail("line " NR " is none of palette, sizes, map, circle, ring, rect, box, unbox: " $0) }
  BEGIN { clip_x0 = 0; clip_y0 = 0; clip_x1 = 256; clip_y1 = 256 }

  function floor(x, f) { f = int(x); return (f > x) ? f - 1 : f }
  function ceil(x) { return -floor(-x) }
  # Samples lie on a grid of grid by grid in each pixel, at the centres of
  # its cells. In units of 1 / scale of the canvas, scale = 2 * n * grid, the
  # sample k of a row lies at 512 * k + 256: every coordinate is a whole
  # number, and the drawing is exact.
  function first_at_or_after(u) { return ceil((u - 256) / 512) }
  function last_before(u) { return ceil((u - 256) / 512) - 1 }
  function at(k) { return 512 * k + 256 }
  # disc(s, cx, q): the samples k of the row where (at(k) - cx)^2 <= q, as
  # span_first .. span_last; the root only guides, the comparisons decide.
  function disc(cx, q, half) {
    if (q < 0) { span_first = 1; span_last = 0; return }
    half = sqrt(q)
    span_first = first_at_or_after(cx - half); span_last = last_before(cx + half) + 1
    while (span_first <= span_last && (at(span_first) - cx) ^ 2 > q) span_first++
    while ((at(span_first - 1) - cx) ^ 2 <= q) span_first--
    while (span_last >= span_first && (at(span_last) - cx) ^ 2 > q) span_last--
    while ((at(span_last + 1) - cx) ^ 2 <= q) span_last++
  }
  # fill(s, first, last): paints shape s over the samples first .. last of
  # the row, within its box and the canvas.
  function fill(s, first, last, k) {
    if (first < box_first[s]) first = box_first[s]
    if (last > box_last[s]) last = box_last[s]
    for (k = first; k <= last; k++) row_colour[k] = paint[s]
  }
  # paint_row(v): the colour of every sample of the row at height v: each
  # shape painted over those before it.
  function paint_row(v, s, dy, k, first, last) {
    for (k = 0; k < width; k++) row_colour[k] = "."
    for (s = 1; s <= shapes; s++) {
      if (v < clip[s, 1] * scale || v >= clip[s, 3] * scale) continue
      if (kind[s] == "rect") {
        if (v >= arg[s, 2] * scale && v < arg[s, 4] * scale)
          fill(s, first_at_or_after(arg[s, 1] * scale), last_before(arg[s, 3] * scale))
        continue
      }
      dy = v - arg[s, 2] * scale
      if (kind[s] == "circle") {
        disc(arg[s, 1] * scale, (arg[s, 3] * scale) ^ 2 - dy ^ 2)
        fill(s, span_first, span_last)
        continue
      }
      # A ring: the outer disc without the inside of the inner one.
      disc(arg[s, 1] * scale, (arg[s, 3] * scale) ^ 2 - dy ^ 2 - 1)
      first = span_first; last = span_last
      disc(arg[s, 1] * scale, (arg[s, 4] * scale) ^ 2 - dy ^ 2)
      if (first > last) { fill(s, span_first, span_last); continue }
      fill(s, span_first, first - 1); fill(s, last + 1, span_last)
    }
  }
  # drawn_rows(n): the rows of the drawing at size n, top row first, as
  # pixels of blue, green, red and opacity, each the samples mixed by their
  # opacity and rounded to the nearest whole value.
  function drawn_rows(n, s, x, y, sy, k, c, a, samples) {
    width = n * grid
    samples = grid * grid
    for (s = 1; s <= shapes; s++) {
      box_first[s] = first_at_or_after(clip[s, 0] * scale); box_last[s] = last_before(clip[s, 2] * scale)
      if (box_first[s] < 0) box_first[s] = 0
      if (box_last[s] > width - 1) box_last[s] = width - 1
    }
    for (y = 0; y < n; y++) {
      for (x = 0; x < n; x++) total_a[x] = total_r[x] = total_g[x] = total_b[x] = 0
      for (sy = 0; sy < grid; sy++) {
        paint_row(at(y * grid + sy))
        for (k = 0; k < width; k++) {
          c = row_colour[k]; a = alpha[c]; x = int(k / grid)
          total_a[x] += a; total_r[x] += a * red[c]; total_g[x] += a * green[c]; total_b[x] += a * blue[c]
        }
      }
      for (x = 0; x < n; x++) {
        a = total_a[x]
        if (a == 0) { byte(0); byte(0); byte(0); byte(0); continue }
        byte(int((2 * total_b[x] + a) / (2 * a))); byte(int((2 * total_g[x] + a) / (2 * a)))
        byte(int((2 * total_r[x] + a) / (2 * a))); byte(int((2 * a + samples) / (2 * samples)))
      }
      drawn[y] = out; out = ""
    }
  }
  function mapped_pixel(x, y, n, c) {
    c = substr(map[n, y], x + 1, 1)
    byte(blue[c]); byte(green[c]); byte(red[c]); byte(alpha[c])
  }
  function check_map(n, y, x) {
    if (map_rows[n] != n) fail("the map of size " n " has " map_rows[n] " rows, not " n)
    for (y = 0; y < n; y++) {
      if (length(map[n, y]) != n) fail("row " y + 1 " of the map of size " n " is not " n " pixels wide")
      for (x = 1; x <= n; x++) if (!(substr(map[n, y], x, 1) in colour)) fail("row " y + 1 " of the map of size " n ": a letter without a colour")
    }
  }
  # write_image(n): the image of size n as a bitmap: its header (twice the
  # height, for the mask), the pixels as blue, green, red and opacity from
  # the bottom row up, and the mask, which opacity makes unused (a row of
  # bits, in whole 32-bit words).
  function write_image(n, x, y, i) {
    le32(40); le32(n); le32(2 * n); le16(1); le16(32); le32(0); le32(n * n * 4 + mask_bytes(n))
    le32(0); le32(0); le32(0); le32(0)
    flush()
    if (!(n in map_rows)) drawn_rows(n)
    for (y = n - 1; y >= 0; y--) {
      if (n in map_rows) for (x = 0; x < n; x++) mapped_pixel(x, y, n)
      else out = drawn[y]
      flush()
    }
    for (i = 0; i < mask_bytes(n); i++) byte(0)
    flush()
  }
  function mask_bytes(n) { return int((n + 31) / 32) * 4 * n }
  function image_size(n) { return 40 + n * n * 4 + mask_bytes(n) }
  END {
    if (failed) exit 1
    if (!sizes) fail("no sizes line")
    for (n in map_rows) check_map(n)
    for (i = 1; i <= sizes; i++) if (!(size_list[i] in map_rows) && !shapes) fail("size " size_list[i] ": no map and no drawing")
    for (s = 1; s <= shapes; s++) if (!(paint[s] in colour)) fail("a shape in a colour without a palette line: " paint[s])
    for (c in colour) {
      red[c] = hex(substr(colour[c], 1, 2)); green[c] = hex(substr(colour[c], 3, 2))
      blue[c] = hex(substr(colour[c], 5, 2)); alpha[c] = hex(substr(colour[c], 7, 2))
    }
    # The directory: one entry for each image, the images following in order.
    out = ""
    le16(0); le16(1); le16(sizes)
    offset = 6 + 16 * sizes
    for (i = 1; i <= sizes; i++) {
      n = size_list[i]
      byte(n); byte(n); byte(0); byte(0); le16(1); le16(32); le32(image_size(n)); le32(offset)
      offset += image_size(n)
    }
    flush()
    for (i = 1; i <= sizes; i++) {
      n = size_list[i]
      # Enough samples that the smallest size mixes its edges as finely as
      # the largest: 4 by 4 at 256 pixels, at least as many units a sample
      # below.
      grid = (n >= 256) ? 4 : 16
      scale = 2 * n * grid
      write_image(n)
    }
  }' "$source" | while IFS= read -r escapes; do printf "$escapes"; done >"$icon"
