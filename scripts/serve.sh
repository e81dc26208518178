#!/usr/bin/env bash
# Installs what is missing, builds and runs the reference server (SDK server and game
# servers) on 127.0.0.1, on a free port that it prints unless --port is given.
#   scripts/serve.sh [morvanta-server options...]     (scripts/serve.sh --help lists them)
# The data folder is build/server-data unless --data-dir is given; development keys are
# made there on first use (server-data/sdk.key, server-data/framework.key). Point the game at
# the server with
#   morvanta --sdk-server URL
# and the same key as andAdjustToken in the game data folder's VoreloSettings.json; the
# game-server client takes framework.key and names under .localhost (see README).
# The package and compiler output goes to build/serve.log (its last lines when a stage fails).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
mkdir -p "$build"
log="$build/serve.log"
: > "$log"
stage_prefix=serve.sh
source scripts/stage.sh
# The defaults only for what the command line leaves out: the server takes each option once.
given() {
  local name="$1" arg
  for arg in "${args[@]}"; do
    if [[ "$arg" == "$name" || "$arg" == "$name="* ]]; then return 0; fi
  done
  return 1
}
args=("$@")
if (given --help || given -h) && [[ -x "$build/bin/morvanta-server" ]]; then
  exec "$build/bin/morvanta-server" --help
fi
stage "installing packages" scripts/setup.sh
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  stage "configuring" cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANTA_TESTS=OFF -DMORVANTA_BENCH=OFF
fi
stage "building the server" cmake --build "$build" -j "${JOBS:-$(nproc)}" --target morvanta-server

defaults=()
given --address || defaults+=(--address 127.0.0.1)
given --port || defaults+=(--port 0)
data="$build/server-data"
for ((i = 0; i < ${#args[@]}; ++i)); do
  if [[ "${args[i]}" == "--data-dir" && $((i + 1)) -lt ${#args[@]} ]]; then data="${args[i + 1]}"; fi
  if [[ "${args[i]}" == --data-dir=* ]]; then data="${args[i]#--data-dir=}"; fi
done
given --data-dir || defaults+=(--data-dir "$data")
if given --help || given -h; then exec "$build/bin/morvanta-server" --help; fi
# A settings file of the caller's says the rest itself.
if given --config; then exec "$build/bin/morvanta-server" "$@"; fi
mkdir -p "$data"
# A development key in the data folder unless the command line or the environment gives one.
dev_key() {  # variable, file name, option
  local key="$data/$2"
  if [[ -n "${!1:-}" ]] || given "$3"; then return; fi
  if [[ ! -f "$key" ]]; then
    (umask 077 && head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$key")
    echo "serve.sh: made a development key in $key"
  fi
  defaults+=("$3" "$key")
}
dev_key MORVANTA_SDK_KEY sdk.key --sdk-key-file
dev_key MORVANTA_FRAMEWORK_KEY framework.key --framework-key-file
exec "$build/bin/morvanta-server" "${defaults[@]}" "$@"
