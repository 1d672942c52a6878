#!/usr/bin/env bash
# Whole runs of the command-line tool on the max demo database: the start-up
# notice (opening only) and the pages of horses with 30 races.
#
#   bench/time_programs.sh DIR [RUNS]    (RUNS per command, default 50)
#
# Takes the programs from $BUILD (default build/release); report_bench
# writes the database into DIR when it holds none and names the horses.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/release}
folder=${1:?usage: bench/time_programs.sh DIR [RUNS]}
runs=${2:-50}
quorrel=$build/src/cli/quorrel
today=2026-12-20
horses=5

mapfile -t names < <("$build/bench/report_bench" --database "$folder" --print-names "$horses")
[ ${#names[@]} -eq "$horses" ] || { echo "time_programs: no $horses horse names" >&2; exit 1; }

# Runs the tool RUNS times with the given arguments after one untimed run;
# prints mean, median, min and max milliseconds per run.
measure() {
  local label=$1 start end i
  shift
  "$quorrel" --data "$folder" --today "$today" "$@" > /dev/null \
    || { echo "time_programs: $label failed" >&2; exit 1; }
  local times=()
  for ((i = 0; i < runs; i++)); do
    start=${EPOCHREALTIME/[.,]/}  # microseconds, without a subshell
    "$quorrel" --data "$folder" --today "$today" "$@" > /dev/null
    end=${EPOCHREALTIME/[.,]/}
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" '
    { t[NR] = $1; sum += $1 }
    END {
      median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%-28s %4d runs  mean %7.2f ms  median %7.2f ms  min %7.2f ms  max %7.2f ms\n",
             label, NR, sum / NR / 1000, median / 1000, t[1] / 1000, t[NR] / 1000
    }'
}

echo "quorrel --data $folder --today $today, $runs runs each (target under 20 ms per run)"
measure "notice" notice
for name in "${names[@]}"; do measure "horse $name" horse "$name"; done
# A page beside the program doing nothing but its help (target: within 1.5 times).
measure "--help" --help
