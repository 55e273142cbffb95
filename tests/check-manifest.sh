#!/bin/sh
# Fails unless the exe carries an application manifest (resource 1 of type
# RT_MANIFEST) that makes UTF-8 its ANSI code page, names Windows 10 among
# the supported systems and leaves long paths off.
set -e
windres=$1 exe=$2
resources=$("$windres" -i "$exe" -O rc)
# The manifest as one line, with the rc quoting undone.
manifest=$(printf '%s\n' "$resources" | sed -n '/^1 24 /,/^END/p' | sed -n 's/^ *"\(.*\)\\n"$/\1/p' |
           sed 's/""/"/g' | tr -d '\n')
[ -n "$manifest" ] || { echo "no RT_MANIFEST resource 1 found"; exit 1; }
echo "manifest: $manifest"
status=0
has() { printf '%s' "$manifest" | grep -q -- "$1" || { echo "missing: $1"; status=1; }; }
has '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>'
has '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
if printf '%s' "$manifest" | grep -qi longPathAware; then echo "declares longPathAware"; status=1; fi
exit $status
