#!/bin/sh
# Builds the tool in release mode, makes the benchmark trees in a temporary
# folder and prints the tool's times and memory side by side with its
# anchors'. See bench/README.md.
#
#   bench/run.sh [--quick] [--runs N] [--only KEYS] [--wine]
#   bench/run.sh --callgrind
set -e
cd "$(dirname "$0")/.."

scale=full runs=6 only=abcde mode=time wine=
while [ $# -gt 0 ]; do
  case $1 in
    --quick) scale=quick ;;
    --runs) runs=$2; shift ;;
    --only) only=$2; shift ;;
    --callgrind) scale=tiny mode=callgrind ;;
    --wine) wine=yes ;;
    *) echo "usage: bench/run.sh [--quick] [--runs N] [--only KEYS] [--wine] | --callgrind" >&2
       exit 2 ;;
  esac
  shift
done

for needed in cmake ninja hyperfine tar python3; do
  command -v $needed >/dev/null || { echo "bench/run.sh: $needed is missing" >&2; exit 1; }
done
if [ $mode = callgrind ]; then
  command -v valgrind >/dev/null || { echo "bench/run.sh: valgrind is missing" >&2; exit 1; }
fi

build=build/bench
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DELIXIR_BUILD_TESTS=OFF >/dev/null
cmake --build $build >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/elixir-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

if [ -n "$wine" ]; then
  # The Windows build and its anchors, from the same MinGW; one wine server
  # in a prefix of the run's own, pinned with every command to the last CPU.
  command -v taskset >/dev/null || { echo "bench/run.sh: taskset is missing" >&2; exit 1; }
  wine64=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver
  winbuild=build/bench-windows
  cmake -S . -B $winbuild -G Ninja -DCMAKE_BUILD_TYPE=Release -DELIXIR_BUILD_TESTS=OFF \
    --toolchain cmake/mingw-w64-x86_64.cmake >/dev/null
  cmake --build $winbuild >/dev/null
  cpu=$(($(nproc) - 1))
  export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
  mkdir -p "$WINEPREFIX"
  taskset -c $cpu $wineserver -p </dev/null >/dev/null 2>&1
  trap '$wineserver -k; rm -rf "$work"' EXIT INT TERM
  taskset -c $cpu $wine64 wineboot </dev/null >/dev/null 2>&1
fi
echo "Making the $scale trees in $work ..." >&2
$build/bin/make_bench_trees --scale $scale "$work/trees" /usr/include /usr/lib /usr/share
tar -C "$work/trees/earc_small_files" -cf "$work/trees/earc_small.tar" .
mkdir "$work/scratch"

sh bench/machine.sh
echo
if [ $mode = callgrind ]; then
  python3 bench/bench.py --bin $build/bin --trees "$work/trees" --work "$work/scratch" --callgrind
elif [ -n "$wine" ]; then
  echo "Wine: $($wine64 --version), one server and every command on CPU $cpu"
  echo
  python3 bench/bench.py --bin $winbuild/bin --trees "$work/trees" --work "$work/scratch" \
    --runs "$runs" --only "$only" --wine $wine64 --cpu $cpu
else
  python3 bench/bench.py --bin $build/bin --trees "$work/trees" --work "$work/scratch" \
    --runs "$runs" --only "$only"
fi
