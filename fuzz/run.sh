#!/usr/bin/env bash
# Builds every libFuzzer target with clang (ASan + UBSan) in build-fuzz and runs each
# for SECONDS from its seed corpus in fuzz/corpus/<name>/. Fails on any crash, hang
# (an input taking over 10 s) or leak. Usage: fuzz/run.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
# Coverage for the libraries too. clang 14 cannot emit the function-type checks of
# UBSan together with the fuzzer's instrumentation ("difference across sections").
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
opt="${MORVANTA_SANITIZER_FLAGS:--O1 -g1 -DNDEBUG}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$opt" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$opt" \
  -DMORVANTA_FUZZ=ON -DMORVANTA_SANITIZE= -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
cmake --build build-fuzz -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One fuzzer a core at a time: each runs for SECONDS whatever the machine, so on two cores
# four of them take two rounds instead of four.
fuzz_one() {
  local name="$1"
  local work="build-fuzz/corpus/$name" artifacts="build-fuzz/artifacts/$name/"
  mkdir -p "$work" "$artifacts" "fuzz/corpus/$name"
  if ! "build-fuzz/bin/$name" "$work" "fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$artifacts" -print_final_stats=1 > "build-fuzz/$name.log" 2>&1; then
    echo "fuzz: $name FAILED (see build-fuzz/$name.log and $artifacts)"
    tail -40 "build-fuzz/$name.log"
    return 1
  fi
  echo "fuzz: $name for ${seconds}s: $(grep -E '^stat::number_of_executed_units' "build-fuzz/$name.log" || echo done)"
}
mapfile -t names < <(grep -v '^$' build-fuzz/fuzzers.txt)
parallel="$(nproc)"
status=0
for ((i = 0; i < ${#names[@]}; i += parallel)); do
  pids=()
  for name in "${names[@]:i:parallel}"; do
    fuzz_one "$name" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
done
exit $status
