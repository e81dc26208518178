#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display and
# without arguments the bot plays a few levels headless (morvanta --autoplay), and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF > /dev/null
cmake --build build -j "$(nproc)" --target morvanta
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: no display: running headless, the bot plays 5 levels (build/bin/morvanta --autoplay 5)"
    exec build/bin/morvanta --headless --autoplay 5
fi
exec build/bin/morvanta "$@"
