#!/usr/bin/env bash
# The main window on the max demo database: the start of the process until
# the window's first paint, side by side with a bare Qt window of the same
# size and with that window showing one line of text (Qt's font set-up, which
# any window with text pays), and the peak resident memory; then a typed name's Enter until the
# repainted report (gui_bench).
#
#   bench/time_gui.sh DIR [RUNS]    (RUNS per program, default 20)
#
# Takes the programs from $BUILD (default build/release). Without a display
# the windows are drawn on Qt's offscreen platform.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/release}
folder=${1:?usage: bench/time_gui.sh DIR [RUNS]}
runs=${2:-20}
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Starts gui_start RUNS times after one untimed run; prints the median and
# the range of the milliseconds to the first paint and the largest peak memory.
measure() {
  local label=$1 i
  shift
  "$build/bench/gui_start" --since "${EPOCHREALTIME/[.,]/}" "$@" > /dev/null 2>&1
  for ((i = 0; i < runs; i++)); do
    "$build/bench/gui_start" --since "${EPOCHREALTIME/[.,]/}" "$@" 2> /dev/null
  done | sort -n | awk -v label="$label" '
    { t[NR] = $1; if ($2 > rss) rss = $2 }
    END {
      median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%-34s %3d runs  median %7.2f ms  min %7.2f ms  max %7.2f ms  peak memory %6.1f MiB\n",
             label, NR, median, t[1], t[NR], rss
    }'
}

echo "first paint, ${QT_QPA_PLATFORM:-the display}, $runs runs each (target: within 1.3 times the bare window, under 48 MiB)"
bare=$(measure "bare window 970 x 557" --bare)
text=$(measure "bare window with a line of text" --bare-text)
main=$(measure "Quorrel32 main window, max data" "$folder")
printf '%s\n%s\n%s\n' "$bare" "$text" "$main"
median() { awk '{ for (i = 1; i < NF; i++) if ($i == "median") print $(i + 1) }' <<< "$1"; }
awk -v b="$(median "$bare")" -v t="$(median "$text")" -v m="$(median "$main")" 'BEGIN {
  if (b > 0) printf "main window / bare window: %.2f\n", m / b
  if (t > 0) printf "main window / bare window with text: %.2f\n", m / t
}'
"$build/bench/gui_bench" --database "$folder"
