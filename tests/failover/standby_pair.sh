#!/usr/bin/env bash
# Usage: tests/failover/standby_pair.sh COMMAND FOLDER
#
# A primary PostgreSQL and its synchronous standby on this machine, each with a cluster in FOLDER
# and a free port of the loopback, as a department runs them on two servers. Commands:
#   start         makes the pair with the program's database on it and writes FOLDER/env, the
#                 settings of the tests (TABEL_TEST_PGHOST, TABEL_TEST_PGPORT listing both hosts)
#   stop-primary  stops the primary at once, as a server that fails: no shutdown, its sessions cut
#   promote       promotes the standby; until a standby joins again it commits alone
#   rejoin        makes the stopped server a synchronous standby of the one promoted
#   remove        stops both and removes FOLDER
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

command=$1
dir=$2
standby_name=tabel_standby
PG_BIN=$(pg_bin)

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
port_of() { cat "$dir/port$1"; }
primary() { cat "$dir/primary"; }
other() { [ "$1" = 1 ] && echo 2 || echo 1; }
superuser() {   # node, psql arguments...
  local node=$1; shift
  env PGOPTIONS="-c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 \
    -p "$(port_of "$node")" -U postgres "$@"
}

pg_ctl_on() {   # node, pg_ctl arguments...
  local node=$1; shift
  as_pg_owner "$PG_BIN/pg_ctl" -D "$dir/node$node" -w "$@"
}

start_node() {
  pg_ctl_on "$1" -l "$dir/node$1.log" \
    -o "-p $(port_of "$1") -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
}

# The stopped node's cluster made again as a copy of the primary, streaming from it under the
# name the primary waits for.
make_standby_of() {   # primary node, standby node
  local from=$1 node=$2
  rm -rf "$dir/node$node"
  as_pg_owner "$PG_BIN/pg_basebackup" -d "host=127.0.0.1 port=$(port_of "$from") user=postgres application_name=$standby_name" \
    -D "$dir/node$node" -R -X stream -c fast
  start_node "$node"
  superuser "$from" -d postgres -c "ALTER SYSTEM SET synchronous_standby_names = '$standby_name'" \
    -c "SELECT pg_reload_conf()" >/dev/null
  # A commit on the primary waits for the standby from here on.
  for _ in $(seq 1 300); do
    state=$(superuser "$from" -d postgres -At -c \
      "SELECT sync_state FROM pg_stat_replication WHERE application_name = '$standby_name'")
    [ "$state" = sync ] && return 0
    sleep 0.1
  done
  echo "the standby on port $(port_of "$node") never became synchronous" >&2
  exit 1
}

case $command in
  start)
    mkdir -p "$dir"
    chmod 755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    free_port >"$dir/port1"
    free_port >"$dir/port2"
    echo 1 >"$dir/primary"
    as_pg_owner "$PG_BIN/initdb" -D "$dir/node1" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
    start_node 1
    create_program_database tabel_test superuser 1
    load_sql tabel_test 127.0.0.1 "$(port_of 1)" "$TABEL_ROOT/db/schema.sql"
    make_standby_of 1 2
    cat >"$dir/env" <<ENV
export TABEL_TEST_PGHOST=127.0.0.1,127.0.0.1
export TABEL_TEST_PGPORT=$(port_of 1),$(port_of 2)
export TABEL_TEST_PGDATABASE=tabel_test
ENV
    ;;
  stop-primary)
    pg_ctl_on "$(primary)" -m immediate stop >/dev/null
    ;;
  promote)
    node=$(other "$(primary)")
    pg_ctl_on "$node" promote >/dev/null
    # Alone, the new primary must not wait for a standby that is not there.
    superuser "$node" -d postgres -c "ALTER SYSTEM SET synchronous_standby_names = ''" \
      -c "SELECT pg_reload_conf()" >/dev/null
    echo "$node" >"$dir/primary"
    ;;
  rejoin)
    make_standby_of "$(primary)" "$(other "$(primary)")"
    ;;
  remove)
    for node in 1 2; do
      [ -d "$dir/node$node" ] && pg_ctl_on "$node" -m immediate stop >/dev/null 2>&1 || true
    done
    rm -rf "$dir"
    ;;
  *)
    echo "unknown command $command" >&2
    exit 2
    ;;
esac
