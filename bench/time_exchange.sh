#!/usr/bin/env bash
# The exchange commands on the largest demo database, side by side with the
# make-demo run that writes it: wall time and peak memory of each, and each
# time as a multiple of make-demo's (targets: the exports within 1.5 times,
# the import within 2 times and under 1 GiB).
#
#   bench/time_exchange.sh [DIR]   (scratch folder, default build/exchange-bench)
#
# Takes the program from $BUILD (default build/release).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/release}
folder=${1:-$top/build/exchange-bench}
quorrel=$build/src/cli/quorrel
mkdir -p "$folder"
rm -rf "$folder/demo" "$folder/imported" "$folder/demo.csv" "$folder/demo.sqlite"

have_time=false
[ -x /usr/bin/time ] && have_time=true

# Runs a command; sets seconds and kilobytes (peak resident memory, 0 when unknown).
measure() {
  local log=$folder/time.log start end
  if $have_time; then
    /usr/bin/time -v "$@" > /dev/null 2> "$log" || { cat "$log" >&2; exit 1; }
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {
      n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$log")
    kilobytes=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$log")
  else
    start=${EPOCHREALTIME/[.,]/}
    "$@" > /dev/null 2> "$log" || { cat "$log" >&2; exit 1; }
    end=${EPOCHREALTIME/[.,]/}
    seconds=$(awk -v t=$((end - start)) 'BEGIN { print t / 1e6 }')
    kilobytes=0
  fi
}

report() {  # label, seconds, kilobytes, reference seconds
  awk -v label="$1" -v s="$2" -v kb="$3" -v ref="$4" 'BEGIN {
    printf "%-16s %8.2f s  %6.2fx make-demo  peak %7.1f MiB\n", label, s, s / ref, kb / 1024 }'
}

today=2026-12-20
measure "$quorrel" --data "$folder/demo" --today "$today" make-demo --size max
demo_seconds=$seconds
report "make-demo max" "$seconds" "$kilobytes" "$demo_seconds"
measure "$quorrel" --data "$folder/demo" export --csv "$folder/demo.csv"
report "export --csv" "$seconds" "$kilobytes" "$demo_seconds"
measure "$quorrel" --data "$folder/demo" export --sqlite "$folder/demo.sqlite"
report "export --sqlite" "$seconds" "$kilobytes" "$demo_seconds"
measure "$quorrel" --data "$folder/imported" import --csv "$folder/demo.csv"
report "import --csv" "$seconds" "$kilobytes" "$demo_seconds"
for file in "$folder"/demo/*; do
  cmp -s "$file" "$folder/imported/$(basename "$file")" \
    || { echo "time_exchange: $(basename "$file") differs after the round trip" >&2; exit 1; }
done
echo "CSV $(du -h "$folder/demo.csv" | cut -f1), SQLite $(du -h "$folder/demo.sqlite" | cut -f1); the imported database equals the demo byte for byte"
