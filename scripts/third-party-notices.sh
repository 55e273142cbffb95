#!/bin/sh
# Prints the third-party notices that a shipped executable needs, from the
# link map of its real link (-Wl,-Map, see cmake/ShippedBinary.cmake): each
# file the linker loaded is looked up by name in
# packaging/notices/libraries.txt, and the notices of those files and of the
# header-only libraries (every "(headers)" row) are printed once each, in the
# table's order. Lists
# the loaded files with their notices on standard error. Fails, naming each
# one, when a loaded file is covered by no line of the table.
#   sh scripts/third-party-notices.sh MAP > THIRD-PARTY-NOTICES.txt
set -eu
map=$1
notices=$(dirname "$0")/../packaging/notices
rows=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$notices/libraries.txt")

# The notice of the first row whose pattern matches file name $1, or nothing.
notice_of() {
  while IFS= read -r row; do
    notice=${row##*[[:space:]]}
    pattern=${row%[[:space:]]*}
    pattern=${pattern%"${pattern##*[![:space:]]}"}
    # shellcheck disable=SC2254 # the table's patterns are shell patterns
    case $1 in $pattern)
      echo "$notice"
      return
      ;;
    esac
  done <<EOF
$rows
EOF
}

loaded=$(sed -n 's/^LOAD //p' "$map" | sort -u)
[ -n "$loaded" ] || { echo "$map: the link map lists no loaded file" >&2; exit 1; }

needed=" $(printf '%s\n' "$rows" | awk '$1 == "(headers)" { printf "%s ", $2 }')"
uncovered=0
echo "Files the link of $map loaded, and their notices:" >&2
while IFS= read -r path; do
  notice=$(notice_of "${path##*/}")
  if [ -z "$notice" ]; then
    echo "  $path: covered by no third-party notice" >&2
    uncovered=$((uncovered + 1))
    continue
  fi
  echo "  ${path##*/}: $notice" >&2
  [ "$notice" = - ] || needed="$needed$notice "
done <<EOF
$loaded
EOF
if [ "$uncovered" -gt 0 ]; then
  echo "$uncovered linked file(s) not covered: add their notices to" \
    "packaging/notices/libraries.txt" >&2
  exit 1
fi

# Each needed notice once, in the order the table names them.
for notice in $(printf '%s\n' "$rows" | awk '{print $NF}' | awk '!seen[$0]++'); do
  case $needed in *" $notice "*)
    [ -f "$notices/$notice.txt" ] || { echo "missing notice: $notices/$notice.txt" >&2; exit 1; }
    printf '\n\n'
    cat "$notices/$notice.txt"
    ;;
  esac
done
