#!/bin/sh
# Installs what is missing, then builds and runs every check:
#   1. the Linux executable and its tests;
#   2. the Windows executable and its tests, under Wine;
#   3. the test suite again, built with AddressSanitizer and UBSan;
#   4. each fuzz target for FUZZ_SECONDS (default 60) from its seed corpus;
#   5. the executable under valgrind's memcheck;
#   6. the release packages, built twice in two folders and compared
#      (scripts/release.sh --check);
#   7. the C and C++ sources' form against .clang-format
#      (scripts/check-format.sh).
# Fails when any of them fails.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh

ctest_flags="--output-on-failure --timeout 300 -j2"

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release -DELIXIR_WERROR=ON
cmake --build build/native
ctest --test-dir build/native $ctest_flags

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DELIXIR_WERROR=ON \
  --toolchain cmake/mingw-w64-x86_64.cmake
cmake --build build/windows
ctest --test-dir build/windows $ctest_flags

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DELIXIR_SANITIZE=ON \
  -DELIXIR_WERROR=ON
cmake --build build/sanitize
ctest --test-dir build/sanitize $ctest_flags

sh scripts/fuzz.sh
sh scripts/memcheck.sh
sh scripts/release.sh --check
sh scripts/check-format.sh
