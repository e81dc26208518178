#!/usr/bin/env bash
# Installs what is missing, checks the includes against the layer order, starts a PostgreSQL
# cluster of its own (scripts/pg-cluster.sh), then: runs the libFuzzer targets for a bounded
# time, the threaded tests under ThreadSanitizer, and the whole suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer; the server suite on SQLite and on
# PostgreSQL. Any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${MORVANTA_TEST_PG_URL:-}" ]]; then
  echo "== layers"
  scripts/check-layers.sh
  scripts/setup.sh --tests
  # The rest once more inside a PostgreSQL cluster of its own, which the server suite runs
  # on besides SQLite; the cluster is stopped however the run ends.
  exec scripts/pg-cluster.sh run "$(pwd)/scripts/test.sh" "$@"
fi
jobs="$(nproc)"
# The sanitizer builds compile at -O1 with line tables only: half the compile time of -O2 -g
# (the test sources most of all), and the reports still name file and line.
export MORVANTA_SANITIZER_FLAGS="-O1 -g1 -DNDEBUG"
sanitized=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$MORVANTA_SANITIZER_FLAGS"
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$MORVANTA_SANITIZER_FLAGS" -DMORVANTA_BENCH=OFF)

echo "== fuzzers (${MORVANTA_FUZZ_SECONDS:-45} s each)"
fuzz/run.sh "${MORVANTA_FUZZ_SECONDS:-45}"

echo "== ThreadSanitizer: the threaded tests"
cmake -S . -B build-tsan "${sanitized[@]}" -DMORVANTA_SANITIZE=thread > /dev/null
cmake --build build-tsan -j "$jobs" --target engine_tests sdk_tests ui_tests data_tests server_tests framework_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for suite in engine_tests sdk_tests ui_tests data_tests server_tests framework_tests; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "build-tsan/bin/$suite" --gtest_brief=1
done
MORVANTA_TEST_DB=postgresql build-tsan/bin/server_tests --gtest_brief=1

echo "== AddressSanitizer + UndefinedBehaviorSanitizer: the whole suite"
cmake -S . -B build-test "${sanitized[@]}" -DMORVANTA_SANITIZE=address > /dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 600

# ---- browser build ---------------------------------------------------------------------
# The game built to WebAssembly (its libraries built once into a cache outside the checkout),
# then played in headless Chromium: level 1 won from a click on Play, kept across a reload.
echo "== browser build and test"
MORVANTA_WEB_JOBS="$jobs" scripts/web.sh --test
# ---- end of browser build --------------------------------------------------------------
