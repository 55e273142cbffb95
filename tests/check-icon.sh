#!/bin/sh
# Fails unless the ICO file holds one image for each size Windows asks for,
# 16, 24, 32, 48 and 256 pixels, in that order, each of 32 bits a pixel: a
# bitmap of the length such a bitmap has, or for 256 pixels a PNG file whose
# header says 256 by 256, 8 bits of red, green, blue and opacity, whose
# chunks' checksums hold and whose data inflate to every row. With --list,
# prints instead one line for each image of the file's directory:
# "SIZE BITS LENGTH OFFSET".
#   check-icon.sh [--list] ICON
set -eu
list=false
[ "$1" != --list ] || { list=true; shift; }
icon=$1
wanted="16 24 32 48 256"
# The directory: 6 bytes, then 16 for each image (a width of 0 is 256).
images=$(od -An -v -tu1 -N 1606 "$icon" | tr -s ' \n' '  ' | awk '{
  if ($1 != 0 || $2 != 0 || $3 != 1 || $4 != 0) { print "no icon file" > "/dev/stderr"; exit 1 }
  count = $5 + 256 * $6
  for (i = 0; i < count; i++) {
    e = 7 + 16 * i
    size = $e ? $e : 256
    bits = $(e + 6) + 256 * $(e + 7)
    length_ = $(e + 8) + 256 * ($(e + 9) + 256 * ($(e + 10) + 256 * $(e + 11)))
    offset = $(e + 12) + 256 * ($(e + 13) + 256 * ($(e + 14) + 256 * $(e + 15)))
    print size, bits, length_, offset
  }
}')
if $list; then
  printf '%s\n' "$images"
  exit 0
fi
# png_image LENGTH OFFSET: fails unless those bytes of the icon are such a PNG.
png_image() {
  tail -c +$(($2 + 1)) "$icon" | head -c "$1" | perl -MCompress::Zlib -e '
    binmode STDIN; local $/; my $png = <STDIN>;
    substr($png, 0, 8) eq "\x89PNG\r\n\x1a\n" or die "no PNG signature\n";
    my ($at, $data, $header) = (8, "", "");
    while ($at < length $png) {
      my ($length, $type) = unpack("N a4", substr($png, $at, 8));
      my $body = substr($png, $at + 8, $length);
      unpack("N", substr($png, $at + 8 + $length, 4)) == crc32($type . $body) or die "$type: bad CRC\n";
      $header = $body if $type eq "IHDR";
      $data .= $body if $type eq "IDAT";
      $at += 12 + $length;
    }
    $header eq pack("N N C5", 256, 256, 8, 6, 0, 0, 0) or die "not 256 by 256, 8-bit RGBA\n";
    my $raw = uncompress($data);
    defined $raw && length $raw == 256 * (1 + 4 * 256) or die "the data do not inflate to 256 rows\n";'
}
printf '%s\n' "$images" | while read -r size bits length offset; do
  [ "$size" -ne 256 ] || png_image "$length" "$offset" || { echo "the 256 px image is no such PNG"; exit 1; }
done
printf '%s\n' "$images" | awk -v wanted="$wanted" '
  { size[NR] = $1; bits[NR] = $2; bytes[NR] = $3; print "image " NR ": " $1 " px, " $2 " bits, " $3 " bytes" }
  END {
    count = split(wanted, want, " ")
    if (NR != count) { print "the icon holds " NR " images, not " count " (" wanted ")"; exit 1 }
    for (i = 1; i <= count; i++) {
      n = want[i]
      if (size[i] != n) { print "image " i " is " size[i] " px, not " n; failed = 1 }
      if (bits[i] != 32) { print "image " i " has " bits[i] " bits a pixel, not 32"; failed = 1 }
      # The bitmap header, the pixels and the mask (rows of whole 32-bit words).
      if (n < 256 && bytes[i] != 40 + n * n * 4 + int((n + 31) / 32) * 4 * n) { print "image " i ": not the length of a bitmap of " n " px"; failed = 1 }
    }
    if (failed) exit 1
    print "every size: " wanted
  }'
