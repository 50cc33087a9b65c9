#!/usr/bin/env bash
# The program's start-up against a bare Qt window of the same size: runs startup_bench with repetitions
# and prints the median of each and their ratio, which is to stay at or below 1.3.
# usage: bench/startup_ratio.sh [path to startup_bench] [repetitions]
set -euo pipefail
bench=${1:-"$(dirname "$0")/../build/bench/startup_bench"}
repetitions=${2:-9}
limit=1.3

"$bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, -v limit="$limit" '
    $1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name)
      if (name ~ /\/program\//) program = $3
      if (name ~ /\/bare_window\//) bare = $3
      unit = $5; gsub(/"/, "", unit)
    }
    END {
      if (program == "" || bare == "" || bare == 0) { print "startup_bench gave no medians" > "/dev/stderr"; exit 2 }
      ratio = program / bare
      printf "program start-up %.1f %s, bare window %.1f %s (medians)\n", program, unit, bare, unit
      printf "median ratio %.2f (limit %.1f)\n", ratio, limit
      exit ratio <= limit ? 0 : 1
    }'
