#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display and
# without arguments the bot plays a few levels headless (morvanta --autoplay), and says so.
# The package and compiler output goes to build/play.log: one line per stage here, and
# the log's path (with its last lines) when a stage fails. The game's terminal shows its
# warnings and errors; its whole log is morvanta.log in the game's data folder.
set -euo pipefail
cd "$(dirname "$0")/.."

for arg in "$@"; do
    if [[ "$arg" == "--help" || "$arg" == "-h" ]]; then
        echo "usage: scripts/play.sh [morvanta options...]"
        echo "Installs what is missing (scripts/setup.sh), builds build/bin/morvanta and starts it with"
        echo "the options given; without a display and without options the bot plays 5 levels headless."
        if [[ -x build/bin/morvanta ]]; then
            echo
            exec build/bin/morvanta --help
        fi
        echo "The game's options are listed by build/bin/morvanta --help once scripts/play.sh has built it."
        exit 0
    fi
done

mkdir -p build
log="$PWD/build/play.log"
: > "$log"

stage_prefix=play.sh
source scripts/stage.sh

stage "installing packages" scripts/setup.sh
stage "configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF
stage "building" cmake --build build -j "${JOBS:-$(nproc)}" --target morvanta

# The terminal keeps to warnings and errors unless the command line asks for more.
quiet=(--log-level warning)
for arg in "$@"; do
    if [[ "$arg" == --log-level* ]]; then quiet=(); fi
done
echo "play.sh: the whole log is morvanta.log in the game's data folder (--data-dir, else \$MORVANTA_DATA_DIR, else ~/.local/share/kelvra/com.kelvra.morvanta)"
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: no display: running headless, the bot plays 5 levels (build/bin/morvanta --autoplay 5)"
    exec build/bin/morvanta --headless --autoplay 5 "${quiet[@]}"
fi
echo "play.sh: starting the game"
exec build/bin/morvanta "${quiet[@]}" "$@"
