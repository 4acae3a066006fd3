#!/usr/bin/env bash
# Usage: tests/failover/run_with_standby_pair.sh PATH/failover_tests [test arguments...]
#
# Makes a primary and its synchronous standby (standby_pair.sh) in a folder of their own, runs the
# test program on them with the commands that fail the primary over, and removes the pair.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pair=$(mktemp -d /tmp/tabel-standby-pair.XXXXXX)
trap 'bash "$here/standby_pair.sh" remove "$pair"' EXIT
bash "$here/standby_pair.sh" start "$pair"
source "$pair/env"
export TABEL_TEST_PAIR_STOP_PRIMARY="bash $here/standby_pair.sh stop-primary $pair"
export TABEL_TEST_PAIR_PROMOTE="bash $here/standby_pair.sh promote $pair"
export TABEL_TEST_PAIR_REJOIN="bash $here/standby_pair.sh rejoin $pair"
"$@"
