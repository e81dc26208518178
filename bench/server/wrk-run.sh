#!/usr/bin/env bash
# The reference server's load run: wrk (Debian's) against morvanta-server and, in the same run
# on the same cores, against morvanta-static-server, the ceiling. Requests are signed in
# advance (morvanta-bench-requests), which for logins and saves first enters the accounts in
# the server's database. Everything is loopback; every process started here is stopped here,
# and every wrk run lasts SECONDS_EACH.
#
#   bench/server/wrk-run.sh [BUILD_DIR]
#
# Settings from the environment: SERVER_CORES (default 0,1) and CLIENT_CORES (2,3) for
# taskset; SECONDS_EACH (10), CONNECTIONS (64); OPS, the operations (time upload board login
# save); SERVER_ARGS, more options for the server; SERVER_BIN, another build of it to compare;
# MORVANTA_BENCH_PG_URL for a PostgreSQL run (each run in a schema of its own, dropped at the
# end; give the database cores of its own by starting its cluster under taskset, e.g.
# `taskset -c 8-11 scripts/pg-cluster.sh run env MORVANTA_BENCH_PG_URL=... bench/server/wrk-run.sh`).
# PROCESSES=2 measures each operation again with a second server process on the same
# database, on SERVER2_CORES (4,5) with its own wrk on CLIENT2_CORES (6,7). SLOW=N measures
# server time and uploads again beside N slow connections (morvanta-slow-clients, from
# 127.0.0.2 on). DB_CORES names the database's cores, whose use is then shown beside the
# servers' (the busy share of each group of cores over each measurement, from /proc/stat).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
bin="$build/bin"
server_cores="${SERVER_CORES:-0,1}"
client_cores="${CLIENT_CORES:-2,3}"
server2_cores="${SERVER2_CORES:-4,5}"
client2_cores="${CLIENT2_CORES:-6,7}"
seconds="${SECONDS_EACH:-10}"
connections="${CONNECTIONS:-64}"
ops="${OPS:-time upload board login save}"
processes="${PROCESSES:-1}"
slow="${SLOW:-0}"
pg_url="${MORVANTA_BENCH_PG_URL:-}"
host=""
port=""
for tool in morvanta-server morvanta-static-server morvanta-bench-requests morvanta-slow-clients; do
  [[ -x "$bin/$tool" ]] || { echo "wrk-run: $bin/$tool is not built" >&2; exit 1; }
done
command -v wrk > /dev/null || { echo "wrk-run: wrk is not installed (scripts/setup.sh --tests)" >&2; exit 1; }
if [[ -n "$pg_url" ]]; then
  command -v psql > /dev/null || { echo "wrk-run: psql is not installed" >&2; exit 1; }
  # This machine's cluster only: a Unix socket, or a loopback name or address.
  [[ "$pg_url" =~ ^postgres(ql)?://([^/@]*@)?([^/:?]*) ]] && host="${BASH_REMATCH[3]}"
  [[ -z "$host" && "$pg_url" =~ [?\&]host=([^\&]*) ]] && host="${BASH_REMATCH[1]}"
  if ! [[ -z "$host" || "$host" == /* || "$host" == localhost || "$host" == *.localhost || "$host" == 127.* ||
          "$host" == "[::1]" || "$host" == %2F* ]]; then
    echo "wrk-run: MORVANTA_BENCH_PG_URL names $host, not this machine" >&2
    exit 2
  fi
  [[ "$pg_url" == *"?"* ]] || pg_url="$pg_url?"
  # Bounded: a cluster that does not answer fails the run rather than holding it.
  export PGCONNECT_TIMEOUT=10 PGOPTIONS="-c statement_timeout=60000"
fi

work="$(mktemp -d)"
pids=()
schema=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  if [[ -n "$schema" ]]; then psql -q "$pg_url" -c "DROP SCHEMA IF EXISTS $schema CASCADE" > /dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The database: a fresh SQLite file, or a fresh schema on the cluster.
if [[ -n "$pg_url" ]]; then
  schema="wrk_run_$$"
  psql -q "$pg_url" -c "DROP SCHEMA IF EXISTS $schema CASCADE; CREATE SCHEMA $schema" > /dev/null
  db="$pg_url&options=-csearch_path%3D$schema"
else
  mkdir -m 700 "$work/data"
  db="$work/data/bench.db"
fi

# Starts a server on the given cores and sets port once it listens (10 s at most). Not in a
# subshell: the server's pid must reach the cleanup.
start() {
  local cores="$1" log="$2"; shift 2
  taskset -c "$cores" "$@" > "$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    if grep -q "listening on" "$log"; then
      port="$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\)\/.*/\1/p' "$log" | head -1)"
      return
    fi
    sleep 0.1
  done
  echo "wrk-run: $* did not start" >&2; cat "$log" >&2; exit 1
}

# One wrk run, against 127.0.0.1 only; writes "requests/s p50 p99 non-2xx socket-errors" to
# the file named.
measure() {
  local cores="$1" port="$2" script="$3" result="$4"
  taskset -c "$cores" wrk -t2 -c"$connections" -d"${seconds}s" --timeout 2s --latency -s "$script" \
    "http://127.0.0.1:$port/" -- 2 > "$result.out"
  awk '/^Requests\/sec/ {rate = $2} $1 == "50%" {p50 = $2} $1 == "99%" {p99 = $2}
       /Non-2xx/ {bad = $NF} /Socket errors/ {gsub(",", ""); errors = $4 + $6 + $8 + $10}
       END {print rate, p50, p99, bad + 0, errors + 0}' "$result.out" > "$result"
}

# The busy share of each core since the snapshot in the file named (cpu N busy idle per line).
snapshot() { awk '/^cpu[0-9]/ {print substr($1, 4), $2 + $3 + $4 + $7 + $8, $5 + $6}' /proc/stat > "$1"; }
# "name cores" pairs; prints "name NN%" for each group, the average over its cores.
busy() {
  local before="$1"; shift
  snapshot "$before.after"
  while [[ $# -gt 1 ]]; do
    awk -v name="$1" -v list="$2" '
      BEGIN { n = split(list, parts, ","); for (i = 1; i <= n; i++) { if (split(parts[i], r, "-") == 2) { for (c = r[1]; c <= r[2]; c++) want[c] = 1 } else want[parts[i]] = 1 } }
      FNR == NR { b[$1] = $2; i0[$1] = $3; next }
      ($1 in want) { busy += $2 - b[$1]; all += $2 - b[$1] + $3 - i0[$1] }
      END { printf "%s %.0f%%  ", name, all ? 100 * busy / all : 0 }' "$before" "$before.after"
    shift 2
  done
  echo
}
groups() {  # the groups of cores to show; "one": without the second process
  local list=(server "$server_cores")
  [[ "$processes" == 2 && "${1:-}" != one ]] && list+=(server2 "$server2_cores")
  [[ -n "${DB_CORES:-}" ]] && list+=(database "$DB_CORES")
  echo "${list[@]}"
}

printf 'bench-key' > "$work/key"
printf 'bench-framework-key' > "$work/fkey"
for op in $ops; do
  case "$op" in
    time | upload | board) "$bin/morvanta-bench-requests" --kind "$op" --key-file "$work/key" --out "$work/$op.lua" ;;
    login) "$bin/morvanta-bench-requests" --kind login --key-file "$work/fkey" --db "$db" --accounts 500 \
             --out "$work/login.lua" ;;
    # 4,000 players with 20 versions each: about what a run of 5 s stores on two cores.
    save) "$bin/morvanta-bench-requests" --kind save --key-file "$work/fkey" --db "$db" --accounts 4000 \
            --count 80000 --out "$work/save.lua" ;;
    *) echo "wrk-run: no operation $op" >&2; exit 2 ;;
  esac
done

start "$server_cores" "$work/static.log" "$bin/morvanta-static-server" --threads 2
static_port="$port"
# Logins may all wait for the password threads at once rather than be answered busy.
# shellcheck disable=SC2206 # SERVER_ARGS is split into its options
server=("${SERVER_BIN:-$bin/morvanta-server}" --db "$db" --sdk-key-file "$work/key" --framework-key-file "$work/fkey"
  --keep-alive-requests 1000000 --keep-alive-seconds 60 --password-cost minimum --password-queue "$connections"
  ${SERVER_ARGS:-})
start "$server_cores" "$work/server.log" "${server[@]}" --data-dir "$work/data1"
server_port="$port"
if [[ "$processes" == 2 ]]; then
  start "$server2_cores" "$work/server2.log" "${server[@]}" --data-dir "$work/data2"
  server2_port="$port"
fi

store=SQLite
[[ -n "$pg_url" ]] && store=PostgreSQL
echo "server cores $server_cores, wrk cores $client_cores, $connections connections, ${seconds} s each, $store"
[[ "$processes" == 2 ]] && echo "second process on cores $server2_cores, its wrk on $client2_cores"
# The ceiling is measured again right before each operation: on a shared machine the load
# moves between runs, and each ratio is taken against its neighbour.
row() { printf '%-22s %10s %8s %8s %10s %8s %8s %6s %s\n' "$@"; }
row operation requests/s p50 p99 ceiling/s p50 p99 ratio "non-2xx/errors"
for op in $ops; do
  measure "$client_cores" "$static_port" "$work/$op.lua" "$work/ceiling"
  snapshot "$work/cpu"
  measure "$client_cores" "$server_port" "$work/$op.lua" "$work/one"
  # shellcheck disable=SC2046
  usage="$(busy "$work/cpu" $(groups one))"
  read -r ceiling c50 c99 _ < "$work/ceiling"
  read -r rate p50 p99 bad errors < "$work/one"
  row "$op" "$rate" "$p50" "$p99" "$ceiling" "$c50" "$c99" "$(awk -v a="$rate" -v b="$ceiling" 'BEGIN {printf "%.2f", a / b}')" "$bad/$errors"
  echo "  cores busy: $usage"
  # Saves past the script's first pass repeat a stored version: say how far it went.
  [[ "$op" == save ]] && awk -v r="$rate" -v s="$seconds" 'BEGIN {printf "  (saves: %.2f passes over 80,000 versions)\n", r * s / 80000}'
  if [[ "$processes" == 2 ]]; then
    snapshot "$work/cpu"
    measure "$client_cores" "$server_port" "$work/$op.lua" "$work/a" &
    first=$!
    measure "$client2_cores" "$server2_port" "$work/$op.lua" "$work/b" &
    wait "$first" $!
    # shellcheck disable=SC2046
    usage="$(busy "$work/cpu" $(groups))"
    read -r ra a50 a99 abad aerr < "$work/a"
    read -r rb b50 b99 bbad berr < "$work/b"
    row "  two processes" "$(awk -v a="$ra" -v b="$rb" 'BEGIN {print a + b}')" "$a50/$b50" "$a99/$b99" "" "" "" \
      "$(awk -v a="$ra" -v b="$rb" -v c="$rate" 'BEGIN {printf "%.2fx", (a + b) / c}')" "$((abad + bbad))/$((aerr + berr))"
    echo "  cores busy: $usage"
  fi
done
if [[ "$slow" -gt 0 ]]; then
  for op in time upload; do
    [[ -f "$work/$op.lua" ]] || continue
    taskset -c "$client_cores" "$bin/morvanta-slow-clients" --port "$server_port" --count "$slow" \
      --seconds "$((seconds + 3))" > "$work/slow.out" &
    slow_pid=$!
    pids+=("$slow_pid")
    sleep 1  # connected, and well within their 10 s deadlines through the measurement
    measure "$client_cores" "$server_port" "$work/$op.lua" "$work/beside"
    wait "$slow_pid"
    read -r rate p50 p99 bad errors < "$work/beside"
    row "$op beside $slow slow" "$rate" "$p50" "$p99" "" "" "" "" "$bad/$errors"
    sed 's/^/  /' "$work/slow.out"
  done
fi
