#!/usr/bin/env bash
# The overview's loading of eight analysis files against the bare reader and grid: the ratio of the two
# medians of overview_bench is to stay at or below 3.
# usage: bench/overview_ratio.sh [path to overview_bench] [repetitions]
set -euo pipefail
here=$(dirname "$0")
exec "$here/median_ratio.sh" "${1:-$here/../build/bench/overview_bench}" overview_load baseline 3 "${2:-9}"
