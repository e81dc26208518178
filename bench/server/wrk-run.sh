#!/usr/bin/env bash
# The reference server's load run: wrk (Debian's) against morvanta-server and, in the same run
# on the same cores, against morvanta-static-server, the ceiling. Requests are signed in
# advance (morvanta-bench-requests). Everything is loopback; every process started here is
# stopped here.
#
#   bench/server/wrk-run.sh [BUILD_DIR]
#
# Settings from the environment: SERVER_CORES (default 0,1) and CLIENT_CORES (2,3) for
# taskset; SECONDS_EACH (10), CONNECTIONS (64); SERVER_ARGS, more options for the server;
# SERVER_BIN, another build of it to compare; MORVANTA_BENCH_PG_URL for a PostgreSQL run
# (a fresh schema is not made: the server creates its tables in the URL's database).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
bin="$build/bin"
server_cores="${SERVER_CORES:-0,1}"
client_cores="${CLIENT_CORES:-2,3}"
seconds="${SECONDS_EACH:-10}"
connections="${CONNECTIONS:-64}"
for tool in morvanta-server morvanta-static-server morvanta-bench-requests; do
  [[ -x "$bin/$tool" ]] || { echo "wrk-run: $bin/$tool is not built" >&2; exit 1; }
done
command -v wrk > /dev/null || { echo "wrk-run: wrk is not installed (scripts/setup.sh --tests)" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a server on the server cores and prints its port once it listens (10 s at most).
start() {
  local log="$1"; shift
  taskset -c "$server_cores" "$@" > "$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    if grep -q "listening on" "$log"; then
      sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\)\/.*/\1/p' "$log" | head -1
      return
    fi
    sleep 0.1
  done
  echo "wrk-run: $* did not start" >&2; cat "$log" >&2; exit 1
}

# One wrk run; prints "requests/s p50 p99".
measure() {
  local port="$1" script="$2"
  taskset -c "$client_cores" wrk -t2 -c"$connections" -d"${seconds}s" --latency -s "$script" \
    "http://127.0.0.1:$port/" > "$work/wrk.out"
  local rate p50 p99 errors
  rate="$(awk '/^Requests\/sec/ {print $2}' "$work/wrk.out")"
  p50="$(awk '$1 == "50%" {print $2}' "$work/wrk.out")"
  p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.out")"
  errors="$(awk '/Non-2xx/ {print $NF}' "$work/wrk.out")"
  echo "$rate $p50 $p99 ${errors:-0}"
}

printf 'bench-key' > "$work/key"
"$bin/morvanta-bench-requests" --kind time --key-file "$work/key" --out "$work/time.lua"
"$bin/morvanta-bench-requests" --kind upload --key-file "$work/key" --out "$work/upload.lua"
"$bin/morvanta-bench-requests" --kind board --key-file "$work/key" --out "$work/board.lua"

static_port="$(start "$work/static.log" "$bin/morvanta-static-server" --threads 2)"
db=()
[[ -n "${MORVANTA_BENCH_PG_URL:-}" ]] && db=(--db "$MORVANTA_BENCH_PG_URL")
server_port="$(start "$work/server.log" "${SERVER_BIN:-$bin/morvanta-server}" --data-dir "$work/data" "${db[@]}" \
  --sdk-key-file "$work/key" --keep-alive-requests 1000000 --keep-alive-seconds 60 --password-cost minimum \
  ${SERVER_ARGS:-})"

echo "server cores $server_cores, wrk cores $client_cores, $connections connections, ${seconds} s each"
# The ceiling is measured again right before each operation: on a shared machine the load
# moves between runs, and each ratio is taken against its neighbour.
printf '%-16s %10s %8s %8s %10s %8s %8s %6s %s\n' operation requests/s p50 p99 ceiling/s p50 p99 ratio non-2xx
for op in time upload board; do
  read -r ceiling c50 c99 _ < <(measure "$static_port" "$work/$op.lua")
  read -r rate p50 p99 errors < <(measure "$server_port" "$work/$op.lua")
  printf '%-16s %10s %8s %8s %10s %8s %8s %6.2f %s\n' "signed $op" "$rate" "$p50" "$p99" "$ceiling" "$c50" "$c99" \
    "$(awk -v a="$rate" -v b="$ceiling" 'BEGIN {print a / b}')" "$errors"
done
