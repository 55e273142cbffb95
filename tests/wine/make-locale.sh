#!/bin/sh
# Compiles a Linux locale into a folder of the build tree (used through
# LOCPATH), so that no system locale needs to be generated. The locale is
# made in a folder of its own and moved into place only once the C library
# takes it, so a run that stops half-way leaves nothing that looks made.
#   make-locale.sh FOLDER LANGUAGE CHARSET
set -eu
folder=$1 language=$2 charset=$3
name=$language.$charset
staging=$folder/.staging
rm -rf "$folder/$name" "$staging/$name"
mkdir -p "$staging"
# localedef exits with 1 for warnings alone; the check below is what counts.
localedef -i "$language" -f "$charset" "$staging/$name" || true
taken=$(LOCPATH="$staging" LC_ALL="$name" locale charmap 2>&1) || true
if [ "$taken" != "$charset" ]; then
  echo "the locale $name was not made whole: the C library answers \"$taken\""
  exit 1
fi
mv "$staging/$name" "$folder/$name"
rmdir "$staging" 2>/dev/null || true
