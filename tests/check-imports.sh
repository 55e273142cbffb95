#!/bin/sh
# Fails unless the exe imports only DLLs that every Windows system has.
set -e
objdump=$1 exe=$2
. "$(dirname "$0")/support/shell/helpers.sh"
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
echo "imports: $(echo $dlls)"
[ -n "$dlls" ] || fail_now "no import table found"
for dll in $dlls; do
  case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll|advapi32.dll|msvcrt.dll) ;;
    *) fail "not a system DLL: $dll" ;;
  esac
done
exit $failed
