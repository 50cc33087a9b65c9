#!/usr/bin/env bash
# The program's start-up against a bare Qt window of the same size: runs startup_bench with repetitions
# and prints the median of each and their ratio, which is to stay at or below 1.3.
# usage: bench/startup_ratio.sh [path to startup_bench] [repetitions]
set -euo pipefail
here=$(dirname "$0")
exec "$here/median_ratio.sh" "${1:-$here/../build/bench/startup_bench}" runChild/program runChild/bare_window \
  1.3 "${2:-9}"
