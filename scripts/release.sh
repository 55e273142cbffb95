#!/bin/sh
# Builds the release packages into dist/:
#   elixir-unpack-VERSION-windows-x86_64.zip    the exe, README.txt, CHANGELOG.txt, LICENSE
#                                               and THIRD-PARTY-NOTICES.txt, with CRLF line ends
#   elixir-unpack-VERSION-linux-x86_64.tar.gz   the static executable, its desktop launcher,
#                                               README.txt, CHANGELOG.txt, LICENSE and
#                                               THIRD-PARTY-NOTICES.txt
#   SHA256SUMS                                  of both packages
# VERSION is the CMake project's, which is the newest of CHANGELOG.md. Each
# executable is checked before it is packed: every file of its link is
# covered by a third-party notice (scripts/third-party-notices.sh), so is
# every header-only library it compiles in (scripts/check-header-notices.sh), the exe
# imports system DLLs only, and the Linux executable is static and unpacks
# the sample game folder. The packages hold the executables stripped of their
# debug sections and symbol tables; the build folders keep them whole, for
# debugging.
#
# One commit gives the same bytes in any folder at any time: time stamps are
# the commit's (SOURCE_DATE_EPOCH) and the build flags that see to the rest
# are in cmake/ShippedBinary.cmake. With --check the packages are then built
# once more from a copy of the tree in a temporary folder, and every file of
# both dist/ folders must be the same.
set -eu
cd "$(dirname "$0")/.."
case ${1:-} in
  --check) check=true ;;
  "") check=false ;;
  *) echo "usage: sh scripts/release.sh [--check]" >&2; exit 2 ;;
esac
sh scripts/install-deps.sh

# A copy made by --check has no history of its own: it is given both.
if [ -z "${ELIXIR_RELEASE_COMMIT:-}" ]; then
  ELIXIR_RELEASE_COMMIT=$(git rev-parse HEAD)
  [ -z "$(git status --porcelain)" ] ||
    ELIXIR_RELEASE_COMMIT="$ELIXIR_RELEASE_COMMIT, with uncommitted changes"
fi
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct)}"
export ELIXIR_RELEASE_COMMIT SOURCE_DATE_EPOCH

tmp=$(mktemp -d "${TMPDIR:-/tmp}/elixir-release.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "release: $*" >&2
  exit 1
}

linux=build/release-linux
windows=build/release-windows
configure() {
  dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
    -DELIXIR_BUILD_TESTS=OFF "$@" >/dev/null
}
configure "$linux" -DELIXIR_STATIC=ON
cmake --build "$linux" --target elixir-unpack make_sample
configure "$windows" --toolchain cmake/mingw-w64-x86_64.cmake
cmake --build "$windows" --target elixir-unpack
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $linux/CMakeCache.txt"

# check_sample_run EXE: runs the Linux executable EXE on the sample game
# folder (tools/make_sample.cpp) and compares what it printed and wrote with
# what it should have.
check_sample_run() {
  game=$tmp/sample/game
  "$linux/bin/make_sample" "$game" >/dev/null
  cp "$1" "$game/"
  (cd / && "$game/elixir-unpack" </dev/null >"$tmp/sample/printed.raw")
  sed "s|$game|GAME|" "$tmp/sample/printed.raw" >"$tmp/sample/printed"
  sh tools/list-files.sh "$game" elixir-unpack >"$tmp/sample/written"
  cat >"$tmp/sample/printed.expected" <<'EOF'
STAGE 1
Processing .GZ files...
Processing file 1 of 2: GAME/data/music.pak.GZ.
Processing file 2 of 2: GAME/data/sound.ELIXIR.GZ.

STAGE 2
Processing .ELIXIR files...
Processing file 1 of 2: GAME/data/sound.ELIXIR.
Processing file 2 of 2: GAME/data/levels/level1.ELIXIR.

EOF
  diff -u "$tmp/sample/printed.expected" "$tmp/sample/printed" ||
    fail "the Linux executable printed something else on the sample folder"
  diff -u tools/sample-unpacked.txt "$tmp/sample/written" ||
    fail "the Linux executable wrote something else in the sample folder"
  echo "The packed Linux executable unpacked the sample game folder."
}

exe=$linux/bin/elixir-unpack
if readelf -l "$exe" | grep -q INTERP || readelf -d "$exe" | grep -q NEEDED; then
  fail "$exe needs a dynamic loader or shared libraries"
fi
echo "The Linux executable is static: no program interpreter, no shared library."
sh tests/check-imports.sh x86_64-w64-mingw32-objdump "$windows/bin/elixir-unpack.exe"
sh scripts/check-header-notices.sh "$windows"

# Packages: one folder NAME holding the files, same times, owners and modes.
stage=build/release-packages
rm -rf "$stage" dist
mkdir -p "$stage" dist

crlf() {
  awk '{ printf "%s\r\n", $0 }'
}
# strip_into FOLDER EXE PREFIX: EXE without debug sections and symbol tables,
# into FOLDER, by the binutils of PREFIX (empty for the native ones), and
# checked. The PE header's time becomes SOURCE_DATE_EPOCH.
strip_into() {
  stripped=$1/$(basename "$2")
  "${3}strip" -o "$stripped" "$2"
  ! "${3}objdump" -h "$stripped" | grep -q '\.debug' || fail "$stripped keeps debug sections"
  "${3}objdump" -t "$stripped" | grep -qx 'no symbols' || fail "$stripped keeps a symbol table"
  echo "$stripped: $(wc -c <"$2" | tr -d ' ') bytes in the build, $(wc -c <"$stripped" | tr -d ' ') stripped"
}
# release_notes: CHANGELOG.md for players: a heading of its own, then the
# versions, newest first; what it tells developers stays out, and so does an
# empty [Unreleased] section.
release_notes() {
  cat <<'EOF'
# Changelog

The changes in each version of elixir-unpack, newest first. Version numbers
follow Semantic Versioning (https://semver.org/).

EOF
  awk '
    /^## \[/ { notes = 1 }
    !notes { next }
    /^## \[Unreleased\]$/ { unreleased = 1; next }
    unreleased && /^$/ { next }
    unreleased { unreleased = 0; if ($0 !~ /^## /) print "## [Unreleased]\n" }
    { print }' CHANGELOG.md
}
# stage_package NAME EXE README MAP PREFIX: the package's folder, with Unix
# line ends.
stage_package() {
  dir=$stage/$1
  mkdir "$dir"
  strip_into "$dir" "$2" "$5"
  # The version in, then every underline as long as its title.
  sed "s/@VERSION@/$version/g" "$3" | awk '
    /^(=+|-+)$/ && previous != "" { line = ""; while (length(line) < length(previous)) line = line substr($0, 1, 1); $0 = line }
    { print; previous = $0 }' >"$dir/README.txt"
  release_notes >"$dir/CHANGELOG.txt"
  sh tests/check-changelog.sh "$dir/CHANGELOG.txt" "$version" >&2 ||
    fail "$dir/CHANGELOG.txt is no changelog of $version"
  cp LICENSE "$dir/LICENSE"
  sh scripts/third-party-notices.sh "$4" >"$tmp/notices"
  {
    echo "Third-party notices: elixir-unpack $version ($1)"
    echo
    echo "Built from the elixir-unpack source repository at commit"
    echo "$ELIXIR_RELEASE_COMMIT."
    echo
    echo "The executable in this package holds code of the components below, each"
    echo "under the licence given with it. elixir-unpack itself is under the MIT"
    echo "licence (LICENSE)."
    cat "$tmp/notices"
  } >"$dir/THIRD-PARTY-NOTICES.txt"
}
# The texts every package holds besides its programs.
texts="README.txt CHANGELOG.txt LICENSE THIRD-PARTY-NOTICES.txt"
# fix_modes_and_times NAME PROGRAM...: fixed modes, and the commit's time, for
# the package's folder and its files. Programs (the executable, a launcher,
# which a file manager runs only when it may) are 0755, texts 0644.
fix_modes_and_times() {
  pkg=$stage/$1
  shift
  chmod 755 "$pkg"
  for program in "$@"; do chmod 755 "$pkg/$program"; done
  for text in $texts; do chmod 644 "$pkg/$text"; done
  touch -d "@$SOURCE_DATE_EPOCH" "$pkg" "$pkg"/*
}
# package_files NAME PROGRAM...: what the package holds, one a line, in a
# fixed order.
package_files() {
  pkg=$1
  shift
  printf '%s\n' "$pkg/"
  for file in "$@" $texts; do printf '%s\n' "$pkg/$file"; done
}

name=elixir-unpack-$version-windows-x86_64
windows_zip=$name.zip
stage_package "$name" "$windows/bin/elixir-unpack.exe" packaging/README-windows.txt \
  "$windows/elixir-unpack.map" x86_64-w64-mingw32-
for file in $texts; do
  crlf <"$stage/$name/$file" >"$tmp/crlf" && cp "$tmp/crlf" "$stage/$name/$file"
done
fix_modes_and_times "$name" elixir-unpack.exe
# -X leaves out the owners and the access and change times; zip writes the
# local time, hence UTC.
package_files "$name" elixir-unpack.exe | (cd "$stage" && TZ=UTC0 zip -X -9 -q -@ "$tmp/$windows_zip")
mv "$tmp/$windows_zip" dist/

name=elixir-unpack-$version-linux-x86_64
linux_tar=$name.tar.gz
stage_package "$name" "$linux/bin/elixir-unpack" packaging/README-linux.txt \
  "$linux/elixir-unpack.map" ""
check_sample_run "$stage/$name/elixir-unpack"
cp packaging/elixir-unpack.desktop "$stage/$name/"
fix_modes_and_times "$name" elixir-unpack elixir-unpack.desktop
package_files "$name" elixir-unpack elixir-unpack.desktop |
  tar -C "$stage" --format=ustar --owner=root:0 --group=root:0 --mtime="@$SOURCE_DATE_EPOCH" \
    --no-recursion -T - -cf "$tmp/$name.tar"
gzip -9n <"$tmp/$name.tar" >"dist/$linux_tar"

(cd dist && sha256sum "$windows_zip" "$linux_tar" >SHA256SUMS)
echo "Packages in dist/:"
(cd dist && ls -l)

if $check; then
  # The committed tree and any new files not ignored, as a fresh checkout
  # with these changes would hold them.
  copy=$tmp/second-build
  mkdir "$copy"
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - | tar -xf - -C "$copy"
  echo "Building the packages again in $copy"
  sh "$copy/scripts/release.sh"
  (cd dist && ls) >"$tmp/first.list"
  (cd "$copy/dist" && ls) >"$tmp/second.list"
  cmp "$tmp/first.list" "$tmp/second.list" || fail "the two builds made different files"
  differ=""
  while IFS= read -r file; do
    cmp "dist/$file" "$copy/dist/$file" || differ="$differ $file"
  done <"$tmp/first.list"
  [ -z "$differ" ] || fail "these files of dist/ differ between the two builds:$differ"
  echo "Reproducible: both builds made the same bytes: $(paste -s -d ' ' "$tmp/first.list")"
fi
