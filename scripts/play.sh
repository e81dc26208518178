#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display the
# game runs headless, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF > /dev/null
cmake --build build -j "$(nproc)" --target morvanta
exec build/bin/morvanta "$@"
