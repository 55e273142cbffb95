#!/bin/sh
# Fails unless the exe carries the resources that Windows reads from it:
# - the application manifest (resource 1 of type RT_MANIFEST): UTF-8 as its
#   ANSI code page, the invoker's rights, Windows 7 to 11 among the supported
#   systems, and long paths on;
# - the version information, made from the project's version, with a short
#   description (the name Task Manager shows) and a one-sentence comment;
# - the icon, holding every image of the icon file the repository keeps
#   (tests/check-icon.sh checks that it has every size Windows asks for).
#   check-resources.sh WINDRES EXE VERSION ICON
set -e
windres=$1 exe=$2 version=$3 icon=$4
. "$(dirname "$0")/support/shell/helpers.sh"
resources=$("$windres" -i "$exe" -O rc)
missing() { fail "missing: $1"; }

# The manifest as one line, with the rc quoting undone.
manifest=$(printf '%s\n' "$resources" | sed -n '/^1 24 /,/^END/p' | sed -n 's/^ *"\(.*\)\\n"$/\1/p' |
           sed 's/""/"/g' | tr -d '\n')
[ -n "$manifest" ] || fail_now "no RT_MANIFEST resource 1 found"
echo "manifest: $manifest"
for entry in \
  '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>' \
  '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' \
  '<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>' \
  '<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>' \
  '<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>' \
  '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
  '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>'; do
  printf '%s' "$manifest" | grep -qF -- "$entry" || missing "$entry"
done

# The version information: the fixed numbers and the strings.
numbers=$(echo "$version" | tr . ,)
numbers="$numbers, 0"
numbers=$(echo "$numbers" | sed 's/,/, /g; s/,  /, /g')
for line in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" \
  'VALUE "CompanyName", "the elixir-unpack authors"' \
  "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
  'VALUE "ProductName", "elixir-unpack"' 'VALUE "InternalName", "elixir-unpack"' \
  'VALUE "OriginalFilename", "elixir-unpack.exe"' \
  'VALUE "LegalCopyright", "Copyright (c) 2026 the elixir-unpack authors"'; do
  printf '%s\n' "$resources" | grep -qF -- "$line" || missing "$line"
done
# value NAME: the text of one string of the version information.
value() {
  printf '%s\n' "$resources" | sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"\$/\1/p"
}
# Task Manager shows the description as the process's name: a short name.
description=$(value FileDescription)
echo "FileDescription: $description"
[ -n "$description" ] || missing "FileDescription"
[ ${#description} -lt 40 ] || fail "FileDescription is ${#description} characters long, not under 40"
# The file's properties show the comment: one sentence.
comments=$(value Comments)
echo "Comments: $comments"
case $comments in
  [A-Z]*[!.].) case ${comments%.} in *.\ *) fail "Comments is more than one sentence" ;; esac ;;
  *) fail "Comments is no sentence: \"$comments\"" ;;
esac

# The icon: a group of as many images as the icon file holds, each an
# RT_ICON resource whose bytes are an image of that file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$windres" -i "$exe" -O res -o "$work/resources.res"
hex() { od -An -v -tx1 | tr -d ' \n'; }
hex <"$work/resources.res" >"$work/resources.hex"
images=$(sh "$(dirname "$0")/check-icon.sh" --list "$icon")
count=$(printf '%s\n' "$images" | wc -l)
printf '%s\n' "$resources" | grep -q '^1 14 /\* RT_GROUP_ICON \*/' || missing "RT_GROUP_ICON resource 1"
printf '%s\n' "$resources" | grep -qF "/* Has $count elements.  */" ||
  missing "the $count images of $icon in the RT_GROUP_ICON resource"
while read -r size bits length offset; do
  # As a file of patterns: one image is longer than an argument may be.
  tail -c +$((offset + 1)) "$icon" | head -c "$length" | hex >"$work/image.hex"
  grep -qFf "$work/image.hex" "$work/resources.hex" || missing "the $size px image of $icon among the resources"
done <<EOF
$images
EOF
[ "$failed" -eq 0 ] && echo "manifest, version $version and icon ($count images) found"
exit $failed
