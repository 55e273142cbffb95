#!/bin/sh
# Installs what is missing, builds the Linux and the Windows executable with
# their tests, and runs every test: natively, then the Windows build's under
# Wine. Fails when any test fails in either build.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/native
ctest --test-dir build/native --output-on-failure --timeout 300 -j2

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  --toolchain cmake/mingw-w64-x86_64.cmake
cmake --build build/windows
ctest --test-dir build/windows --output-on-failure --timeout 300 -j2
