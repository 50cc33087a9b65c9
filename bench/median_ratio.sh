#!/usr/bin/env bash
# Runs two benchmarks of one benchmark program with repetitions, prints the median of each and their
# ratio, and fails when the ratio exceeds the limit.
# usage: bench/median_ratio.sh <benchmark program> <measured> <baseline> <limit> [repetitions]
set -euo pipefail
bench=$1
measured=$2
baseline=$3
limit=$4
repetitions=${5:-9}

"$bench" --benchmark_filter="^($measured|$baseline)(/|$)" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, -v measured="$measured" -v baseline="$baseline" -v limit="$limit" '
    $1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/(\/real_time)?_median$/, "", name)
      if (name == measured) m = $3
      if (name == baseline) b = $3
      unit = $5; gsub(/"/, "", unit)
    }
    END {
      if (m == "" || b == "" || b == 0) { print "the benchmarks gave no medians" > "/dev/stderr"; exit 2 }
      ratio = m / b
      printf "%s %.3f %s, %s %.3f %s (medians)\n", measured, m, unit, baseline, b, unit
      printf "median ratio %.2f (limit %.1f)\n", ratio, limit
      exit ratio <= limit ? 0 : 1
    }'
