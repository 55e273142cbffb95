#!/bin/sh
# Fails unless the exe imports only DLLs that every Windows system has.
set -e
objdump=$1 exe=$2
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
echo "imports: $(echo $dlls)"
[ -n "$dlls" ] || { echo "no import table found"; exit 1; }
status=0
for dll in $dlls; do
  case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll|advapi32.dll|msvcrt.dll) ;;
    *) echo "not a system DLL: $dll"; status=1 ;;
  esac
done
exit $status
