#!/bin/sh
# Renders the application icon from its text form (see the text's own
# header) into an ICO file: one image for each size the text's "sizes" line
# names, 32 bits a pixel, with opacity; a bitmap, but a PNG file at 256
# pixels, as Windows takes it there. A size with a pixel map of its own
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
  # Bytes gather as escapes in out, whole lines of them in lines[].
  function byte(value) { out = out sprintf("\\%03o", value % 256); written++ }
  function flush() { if (out != "") lines[++line_count] = out; out = "" }
  function be32(value) { byte(int(value / 16777216)); byte(int(value / 65536)); byte(int(value / 256)); byte(value) }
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
  # drawn_pixels(n): the pixels of the drawing at size n, into pixel_r,
  # pixel_g, pixel_b and pixel_a by column and row: each the samples mixed by
  # their opacity and rounded to the nearest whole value.
  function drawn_pixels(n, s, x, y, sy, k, c, a, samples) {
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
        if (a == 0) { pixel_r[x, y] = pixel_g[x, y] = pixel_b[x, y] = pixel_a[x, y] = 0; continue }
        pixel_b[x, y] = int((2 * total_b[x] + a) / (2 * a)); pixel_g[x, y] = int((2 * total_g[x] + a) / (2 * a))
        pixel_r[x, y] = int((2 * total_r[x] + a) / (2 * a)); pixel_a[x, y] = int((2 * a + samples) / (2 * samples))
      }
    }
  }
  function mapped_pixels(n, x, y, c) {
    for (y = 0; y < n; y++) for (x = 0; x < n; x++) {
      c = substr(map[n, y], x + 1, 1)
      pixel_r[x, y] = red[c]; pixel_g[x, y] = green[c]; pixel_b[x, y] = blue[c]; pixel_a[x, y] = alpha[c]
    }
  }
  function check_map(n, y, x) {
    if (map_rows[n] != n) fail("the map of size " n " has " map_rows[n] " rows, not " n)
    for (y = 0; y < n; y++) {
      if (length(map[n, y]) != n) fail("row " y + 1 " of the map of size " n " is not " n " pixels wide")
      for (x = 1; x <= n; x++) if (!(substr(map[n, y], x, 1) in colour)) fail("row " y + 1 " of the map of size " n ": a letter without a colour")
    }
  }
  # write_bitmap(n): the image of size n as a bitmap: its header (twice the
  # height, for the mask), the pixels as blue, green, red and opacity from
  # the bottom row up, and the mask, which opacity makes unused (a row of
  # bits, in whole 32-bit words).
  function write_bitmap(n, x, y, i) {
    le32(40); le32(n); le32(2 * n); le16(1); le16(32); le32(0); le32(n * n * 4 + mask_bytes(n))
    le32(0); le32(0); le32(0); le32(0)
    for (y = n - 1; y >= 0; y--) {
      for (x = 0; x < n; x++) { byte(pixel_b[x, y]); byte(pixel_g[x, y]); byte(pixel_r[x, y]); byte(pixel_a[x, y]) }
      flush()
    }
    for (i = 0; i < mask_bytes(n); i++) byte(0)
  }
  # write_png(n): the image of size n as a PNG file, which is how icons keep
  # their 256-pixel images small: red, green, blue and opacity, 8 bits each,
  # rows unfiltered, in one zlib stream of one deflate block with the fixed
  # codes, whose only matches repeat the pixel before or the one above.
  function write_png(n, x, y, count, at_, length_, distance, i, d, l) {
    count = 0
    for (y = 0; y < n; y++) {
      raw[count++] = 0
      for (x = 0; x < n; x++) { raw[count++] = pixel_r[x, y]; raw[count++] = pixel_g[x, y]; raw[count++] = pixel_b[x, y]; raw[count++] = pixel_a[x, y] }
    }
    packed = 0; bit_buffer = 0; bit_count = 0
    # The zlib header: deflate with a 32 KiB window, no dictionary.
    pack(120); pack(1)
    bits(1, 1); bits(1, 2)
    for (at_ = 0; at_ < count; at_ += length_) {
      length_ = 1; distance = 0
      for (i = 1; i <= 2; i++) {
        d = (i == 1) ? 4 : 4 * n + 1
        if (at_ < d) continue
        for (l = 0; l < 258 && at_ + l < count && raw[at_ + l] == raw[at_ + l - d]; l++) ;
        if (l > length_) { length_ = l; distance = d }
      }
      if (length_ < 3) { length_ = 1; literal(raw[at_]) } else match_(length_, distance)
    }
    code(0, 7)
    if (bit_count) pack(bit_buffer)
    adler = adler32(count)
    pack(int(adler / 16777216)); pack(int(adler / 65536) % 256); pack(int(adler / 256) % 256); pack(adler % 256)

    byte(137); byte(80); byte(78); byte(71); byte(13); byte(10); byte(26); byte(10)
    chunk_start("IHDR"); chunk_be32(n); chunk_be32(n); chunk_byte(8); chunk_byte(6); chunk_byte(0); chunk_byte(0); chunk_byte(0); chunk_end()
    chunk_start("IDAT"); for (i = 0; i < packed; i++) chunk_byte(deflated[i]); chunk_end()
    chunk_start("IEND"); chunk_end()
  }
  function adler32(count, i, a, b) {
    a = 1; b = 0
    for (i = 0; i < count; i++) { a = (a + raw[i]) % 65521; b = (b + a) % 65521 }
    return b * 65536 + a
  }
  # The bits of the deflate stream, least significant first into each byte.
  function pack(value) { deflated[packed++] = value }
  function bit(value) {
    bit_buffer += value * 2 ^ bit_count
    if (++bit_count == 8) { pack(bit_buffer); bit_buffer = 0; bit_count = 0 }
  }
  function bits(value, count, i) { for (i = 0; i < count; i++) { bit(value % 2); value = int(value / 2) } }
  # A Huffman code goes in from its most significant bit.
  function code(value, count, i) { for (i = count - 1; i >= 0; i--) bit(int(value / 2 ^ i) % 2) }
  function literal(value) { if (value < 144) code(48 + value, 8); else code(400 + value - 144, 9) }
  function match_(length_, distance, c, d) {
    for (c = 28; length_base[c] > length_; c--) ;
    if (c < 23) code(c + 1, 7); else code(192 + c - 23, 8)
    bits(length_ - length_base[c], length_extra[c])
    for (d = 29; distance_base[d] > distance; d--) ;
    code(d, 5)
    bits(distance - distance_base[d], distance_extra[d])
  }
  # PNG chunks: length, type, data, and the CRC-32 of type and data.
  function chunk_start(type, i) {
    chunk_count = 0
    for (i = 1; i <= 4; i++) chunk_data[chunk_count++] = index("ABCDEFGHIJKLMNOPQRSTUVWXYZ", substr(type, i, 1)) + 64
  }
  function chunk_byte(value) { chunk_data[chunk_count++] = value }
  function chunk_be32(value) { chunk_byte(int(value / 16777216)); chunk_byte(int(value / 65536) % 256); chunk_byte(int(value / 256) % 256); chunk_byte(value % 256) }
  function chunk_end(i, crc) {
    be32(chunk_count - 4)
    crc = 4294967295
    for (i = 0; i < chunk_count; i++) {
      byte(chunk_data[i])
      crc = xor(crc_table[xor(crc % 256, chunk_data[i])], int(crc / 256))
      if (i % 1024 == 1023) flush()
    }
    be32(xor(crc, 4294967295))
    flush()
  }
  # Exclusive or of two numbers below 2^32, a bit at a time: awk has none.
  function xor(a, b, result, place) {
    result = 0
    for (place = 1; a > 0 || b > 0; place *= 2) {
      if (a % 2 != b % 2) result += place
      a = int(a / 2); b = int(b / 2)
    }
    return result
  }
  function deflate_tables(c, i, k, n) {
    split("3 4 5 6 7 8 9 10 11 13 15 17 19 23 27 31 35 43 51 59 67 83 99 115 131 163 195 227 258", n, " ")
    for (i = 0; i < 29; i++) { length_base[i] = n[i + 1]; length_extra[i] = (i < 8 || i == 28) ? 0 : int((i - 4) / 4) }
    split("1 2 3 4 5 7 9 13 17 25 33 49 65 97 129 193 257 385 513 769 1025 1537 2049 3073 4097 6145 8193 12289 16385 24577", n, " ")
    for (i = 0; i < 30; i++) { distance_base[i] = n[i + 1]; distance_extra[i] = (i < 4) ? 0 : int((i - 2) / 2) }
    for (i = 0; i < 256; i++) {
      c = i
      for (k = 0; k < 8; k++) c = (c % 2) ? xor(3988292384, int(c / 2)) : int(c / 2)
      crc_table[i] = c
    }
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
    deflate_tables()
    # The images first, each in lines of its own, for the directory to
    # give their lengths: bitmaps, but a PNG for 256 pixels.
    for (i = 1; i <= sizes; i++) {
      n = size_list[i]
      # Enough samples that the smallest size mixes its edges as finely as
      # the largest: 4 by 4 at 256 pixels, at least as many units a sample
      # below.
      grid = (n >= 256) ? 4 : 16
      scale = 2 * n * grid
      if (n in map_rows) mapped_pixels(n); else drawn_pixels(n)
      first_line[i] = line_count + 1
      written = 0
      if (n >= 256) write_png(n); else write_bitmap(n)
      flush()
      image_length[i] = written
      last_line[i] = line_count
    }
    # The directory: one entry for each image, the images following in order.
    le16(0); le16(1); le16(sizes)
    offset = 6 + 16 * sizes
    for (i = 1; i <= sizes; i++) {
      n = size_list[i]
      byte(n); byte(n); byte(0); byte(0); le16(1); le16(32); le32(image_length[i]); le32(offset)
      offset += image_length[i]
    }
    print out
    for (i = 1; i <= line_count; i++) print lines[i]
  }' "$source" | while IFS= read -r escapes; do printf "$escapes"; done >"$icon"
