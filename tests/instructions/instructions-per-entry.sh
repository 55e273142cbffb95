#!/bin/sh
# The instructions that the tool executes in user space per archive entry,
# counted by callgrind on two archives of 1,000 entries of 1 to 16 KiB each,
# must stay within a budget. Unlike a time, the count is the same on every
# run of one build, however busy the machine:
#
#   instructions-per-entry.sh TOOL WRITER FOLDER OWN_COPY KERNEL_COPY
#
# WRITER is write_small_entries; FOLDER a scratch folder of the test's own.
# Standard error is a file, as where no person watches. The count covers the
# whole process, start and walk included; system calls count only as far as
# user space goes. Where the kernel copied every entry's data
# (copy_file_range, once an entry at least), the budget is KERNEL_COPY; where
# the file system left the copy to the tool, whose count then holds the
# copy's memcpy, it is OWN_COPY. It skips (77) where valgrind is not
# installed.
set -u
tool=$1 writer=$2 folder=$3 own_copy=$4 kernel_copy=$5
. "$(dirname "$0")/../support/shell/helpers.sh"
command -v valgrind >/dev/null || { echo "skipped: valgrind is not installed"; exit 77; }
archives=2 entries_each=1000
entries=$((archives * entries_each))

rm -rf "$folder" && mkdir -p "$folder/game" || exit 1
"$writer" "$folder" "$archives" "$entries_each" || fail_now "the archives could not be written"
mv "$folder"/a*.ELIXIR "$folder/game/" && cp "$tool" "$folder/game/elixir-unpack" || exit 1

valgrind --tool=callgrind --log-file="$folder/valgrind.log" \
  --callgrind-out-file="$folder/callgrind.out" \
  "$folder/game/elixir-unpack" >"$folder/stdout" 2>"$folder/stderr" </dev/null
status=$?
# A run that stopped early would be cheap: the count holds only for the
# whole job done.
[ "$status" -eq 0 ] || { cat "$folder/stderr"; fail_now "the tool ended with status $status"; }
for archive in "$folder"/expected/*; do
  name=$(basename "$archive")
  diff -r "$archive" "$folder/game/$name" >/dev/null || fail "the files of $name are not its entries"
done

# calls_of FUNCTION: how many calls the profile counts into FUNCTION, from
# every caller ("cfn=(ID) NAME" names it at its first call, "cfn=(ID)" after).
calls_of() {
  awk -v name="$1" '
    $0 ~ "^c?fn=[(][0-9]+[)] " name "$" { id = substr($1, index($1, "(")) }
    /^cfn=/ { counting = id != "" && $1 == "cfn=" id; next }
    /^calls=/ { if (counting) { split(substr($1, 7), c, " "); total += c[1] } }
    { counting = 0 }
    END { print total + 0 }' "$folder/callgrind.out"
}

total=$(sed -n 's/^summary: //p' "$folder/callgrind.out")
[ -n "$total" ] || fail_now "callgrind gave no count: $(cat "$folder/valgrind.log")"
per_entry=$((total / entries))
if [ "$(calls_of copy_file_range)" -ge "$entries" ]; then
  budget=$kernel_copy copy="the kernel copied the data"
else
  budget=$own_copy copy="the tool copied the data itself"
fi
echo "$total instructions for $entries entries: $per_entry per entry; $copy (budget $budget)"
[ "$per_entry" -le "$budget" ] || fail "over budget: $per_entry instructions per entry"
exit $failed
