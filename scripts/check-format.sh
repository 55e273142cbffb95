#!/bin/sh
# Fails when a C or C++ source of the project (src, tests, fixtures, tools,
# bench, fuzz) differs from its form under .clang-format, and names each
# such file with the size of the difference; with --fix,
# formats them in place instead. Formatters of other versions break some
# lines otherwise: the style is checked with Debian 12's clang-format 14.
#   sh scripts/check-format.sh [--fix]
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null ||
  { echo "check-format: clang-format is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
fix=false
[ "${1:-}" = --fix ] && fix=true

differing=0
for file in $(find src tests fixtures tools bench fuzz -type f \
                \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort); do
  if $fix; then
    clang-format -i --style=file "$file"
    continue
  fi
  clang-format --style=file "$file" | cmp -s "$file" - && continue
  lines=$(clang-format --style=file "$file" | diff "$file" - | grep -c '^[<>]' || true)
  echo "$file: differs from .clang-format's form ($lines lines of the difference)"
  differing=$((differing + 1))
done
[ "$differing" -eq 0 ] && exit 0
echo "check-format: $differing files differ ($(clang-format --version));" \
  "sh scripts/check-format.sh --fix formats them" >&2
exit 1
