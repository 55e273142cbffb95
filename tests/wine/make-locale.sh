#!/bin/sh
# Compiles a Linux locale into a folder of the build tree (used through
# LOCPATH), so that no system locale needs to be generated.
set -e
folder=$1 language=$2 charset=$3
mkdir -p "$folder"
[ -d "$folder/$language.$charset" ] ||
  localedef -i "$language" -f "$charset" "$folder/$language.$charset" || [ -d "$folder/$language.$charset" ]
