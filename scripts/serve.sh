#!/usr/bin/env bash
# Builds and runs the reference server (SDK server and game servers) on 127.0.0.1, on a free
# port that it prints.
#   scripts/serve.sh [morvanta-server options...]     (see build/bin/morvanta-server --help)
# The data folder is build/server-data unless --data-dir is given; development keys are
# made there on first use (server-data/sdk.key, server-data/framework.key). Point the game at
# the server with
#   morvanta --sdk-server URL
# and the same key as andAdjustToken in the game data folder's VoreloSettings.json; the
# game-server client takes framework.key and names under .localhost (see README).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j 6 --target morvanta-server >/dev/null

data="$build/server-data"
data_args=(--data-dir "$data")
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  if [[ "${args[i]}" == "--data-dir" && $((i + 1)) -lt ${#args[@]} ]]; then data="${args[i + 1]}"; data_args=(); fi
done
mkdir -p "$data"
# A development key in the data folder unless the environment gives one.
key_args=()
dev_key() {  # variable, file name, option
  local key="$data/$2"
  if [[ -n "${!1:-}" ]]; then return; fi
  if [[ ! -f "$key" ]]; then
    (umask 077 && head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$key")
    echo "serve: made a development key in $key"
  fi
  key_args+=("$3" "$key")
}
dev_key MORVANTA_SDK_KEY sdk.key --sdk-key-file
dev_key MORVANTA_FRAMEWORK_KEY framework.key --framework-key-file
exec "$build/bin/morvanta-server" --address 127.0.0.1 --port 0 "${data_args[@]}" "${key_args[@]}" "$@"
