#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, makes their seed corpora with the project's own
# fixture writers, and runs each target for a bounded time (FUZZ_SECONDS,
# default 60). Fails on any crash, leak or sanitizer report. Inputs that fail
# are kept under build/fuzz/findings/; FUZZ_JOBS runs
# several workers per target.
set -e
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DELIXIR_FUZZ=ON -DELIXIR_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz

cd build/fuzz
rm -rf findings logs
mkdir -p corpus findings logs
bin/make_seeds corpus

# One target for the time given; with FUZZ_JOBS above 1, libFuzzer's workers
# write their own logs (fuzz-N.log) into logs/.
run() {
  target=$1 folder=$2 dict=$3
  echo "== $target for ${seconds}s"
  parallel=""
  [ "$jobs" -le 1 ] || parallel="-jobs=$jobs -workers=$jobs"
  code=0
  (cd logs && ../bin/$target ${dict:+-dict=../../../$dict} -max_total_time="$seconds" $parallel \
    -print_final_stats=1 -artifact_prefix="../findings/$target-" "../corpus/$folder" \
    >"$target.log" 2>&1) || code=$?
  cat logs/$target.log logs/fuzz-*.log 2>/dev/null |
    grep -E '^(stat::number_of_executed_units|SUMMARY|Done)|ERROR' || true
  rm -f logs/fuzz-*.log
  if [ "$code" -ne 0 ] || ls findings/$target-* >/dev/null 2>&1; then
    echo "$target failed (status $code); inputs kept in build/fuzz/findings:"
    ls findings/ 2>/dev/null
    return 1
  fi
}

status=0
run fuzz_gz_file gz fuzz/gz.dict || status=1
run fuzz_earc_archive earc fuzz/earc.dict || status=1
run fuzz_split_path split "" || status=1
exit $status
