#!/usr/bin/env bash
# A PostgreSQL 15 cluster of the test command's own: in a temporary folder, run by the
# unprivileged `postgres` user, on a Unix socket only (listen_addresses='').
#
#   scripts/pg-cluster.sh run COMMAND...   starts a cluster, runs COMMAND with MORVANTA_TEST_PG_URL
#                                          (and MORVANTA_TEST_PG_RESTART, a command that restarts
#                                          it) in its environment, stops the cluster however
#                                          COMMAND ends, and exits with COMMAND's status
#   scripts/pg-cluster.sh restart DIR      restarts the cluster in DIR (fast shutdown)
set -euo pipefail

bindir="$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)"
if [[ -z "$bindir" ]]; then
  echo "pg-cluster: PostgreSQL 15 is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

# Runs a PostgreSQL tool as the cluster's owner; as that user already when not root.
as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    # From /: the postgres user may not enter the caller's folder (root's home), and the
    # tools say so otherwise. Every path given is absolute.
    (cd / && su -s /bin/sh postgres -c "$(printf '%q ' "$@")")
  else
    "$@"
  fi
}

port_of() { cat "$1/port"; }

start() {
  local dir="$1"
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 60 \
    -o "-k $dir -c listen_addresses='' -p $(port_of "$dir") -c fsync=off -c max_connections=300" start > /dev/null
}

stop() {
  local dir="$1"
  as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop > /dev/null 2>&1 || true
}

case "${1:-}" in
  run)
    shift
    dir="$(mktemp -d /tmp/morvanta-pg.XXXXXX)"
    chmod 755 "$dir"
    if [[ $(id -u) -eq 0 ]]; then chown postgres "$dir"; fi
    # A port of its own so that two runs on one machine do not meet (the socket is the folder's).
    echo $((20000 + RANDOM % 20000)) > "$dir/port"
    cleanup() {
      stop "$dir"
      rm -rf "$dir"
    }
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    as_owner "$bindir/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --locale=C > "$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    start "$dir" || { cat "$dir/log" >&2; exit 1; }
    export MORVANTA_TEST_PG_URL="postgresql:///postgres?host=$dir&port=$(port_of "$dir")&user=postgres"
    export MORVANTA_TEST_PG_RESTART="$(cd "$(dirname "$0")" && pwd)/pg-cluster.sh restart $dir"
    echo "pg-cluster: PostgreSQL 15 on $dir (port $(port_of "$dir"))"
    status=0
    "$@" || status=$?
    exit "$status"
    ;;
  restart)
    stop "$2"
    start "$2"
    ;;
  *)
    echo "usage: $0 run COMMAND... | restart DIR" >&2
    exit 2
    ;;
esac
