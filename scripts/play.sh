#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display and
# without arguments the bot plays a few levels headless (morvanta --autoplay), and says so.
# The package and compiler output goes to build/play.log: one line per stage here, and
# the log's path (with its last lines) when a stage fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log="$PWD/build/play.log"
: > "$log"

stage() {
    local name="$1"
    shift
    echo "play.sh: $name..."
    echo "=== $name: $*" >> "$log"
    if ! "$@" >> "$log" 2>&1; then
        echo "play.sh: $name failed; the whole output is in $log" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
}

stage "installing packages" scripts/setup.sh
stage "configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF
stage "building" cmake --build build -j "$(nproc)" --target morvanta
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: no display: running headless, the bot plays 5 levels (build/bin/morvanta --autoplay 5)"
    exec build/bin/morvanta --headless --autoplay 5
fi
echo "play.sh: starting the game"
exec build/bin/morvanta "$@"
