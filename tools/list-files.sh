#!/bin/sh
# Lists the regular files below FOLDER as "SIZE ./PATH", in byte order of
# their paths, leaving out the files named by the further arguments (the
# programs copied in beside a game's data).
#   list-files.sh FOLDER [NAME...]
# tools/sample-unpacked.txt is what it prints for the sample game folder
# (make_sample) once the tool has unpacked it.
set -eu
cd "$1"
shift
find . -type f | LC_ALL=C sort | while IFS= read -r file; do
  for left_out in "$@"; do
    [ "$file" != "./$left_out" ] || continue 2
  done
  echo "$(wc -c <"$file" | tr -d ' ') $file"
done
