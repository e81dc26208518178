#!/usr/bin/env bash
# Score uploads on PostgreSQL beside their ceiling, in one run on one cluster: pgbench's
# simple-update transactions (pgbench -N), then the server's uploads (server_bench's
# BM_ServerUploads: 32 loopback clients, 10,000 signed uploadpm3 requests), both driven from
# the same cores against a database on cores of its own. Prints both rates and latencies.
#
#   bench/server/pg-uploads.sh [BUILD_DIR]
#
# Settings from the environment: DB_CORES (default 4,5) for the cluster, CLIENT_CORES (6,7)
# for pgbench and for the server with its clients; CLIENTS (32) pgbench's connections;
# SECONDS_EACH (10) pgbench's run. The cluster is scripts/pg-cluster.sh's, stopped at the end.
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$0")/../.."
build="${1:-build}"
db_cores="${DB_CORES:-4,5}"
client_cores="${CLIENT_CORES:-6,7}"
if [[ -z "${MORVANTA_TEST_PG_URL:-}" ]]; then
  [[ -x "$build/bin/server_bench" ]] || { echo "pg-uploads: $build/bin/server_bench is not built" >&2; exit 1; }
  # The cluster's processes inherit the database's cores.
  exec taskset -c "$db_cores" scripts/pg-cluster.sh run "$self" "$@"
fi
clients="${CLIENTS:-32}"
seconds="${SECONDS_EACH:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# pgbench's tables in a database of their own; the uploads' schema is made by server_bench.
url="$MORVANTA_TEST_PG_URL"
pgbench_url="${url/postgresql:\/\/\/postgres/postgresql:///pgbench}"
psql -q "$url" -c "CREATE DATABASE pgbench" > /dev/null
pgbench -i -s 10 -q "$pgbench_url" > "$work/init.log" 2>&1 || { cat "$work/init.log" >&2; exit 1; }
echo "== pgbench -N (simple update), $clients clients, $seconds s, client on cores $client_cores, database on $db_cores"
(cd "$work" && taskset -c "$client_cores" pgbench -N -c "$clients" -j 2 -T "$seconds" -l --log-prefix=tx \
  "$pgbench_url" > pgbench.log 2>&1) || { cat "$work/pgbench.log" >&2; exit 1; }
grep -E "^(tps|latency average)" "$work/pgbench.log"
# Per-transaction latencies in microseconds (the log's third column).
cat "$work"/tx.* | awk '{print $3}' | sort -n | awk '{a[NR]=$1} END {
  printf "pgbench: %d transactions, p50 %.2f ms, p99 %.2f ms\n", NR, a[int(NR*0.5)]/1000, a[int(NR*0.99)]/1000}'

echo "== server uploads (server_bench BM_ServerUploads), server and clients on cores $client_cores"
MORVANTA_BENCH_PG_URL="$url" taskset -c "$client_cores" "$build/bin/server_bench" \
  --benchmark_filter='BM_ServerUploads/' --benchmark_format=console 2>&1 | grep -E "BM_ServerUploads" \
  | sed -E 's/.*(failures=[0-9]+).*(p50_us=[0-9.kM]+).*(p99_us=[0-9.kM]+).*(requests_per_second=[0-9.kM]+).*/uploads: \4 \2 \3 \1/'
