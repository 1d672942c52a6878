#!/usr/bin/env bash
# The main window on the max demo database: the start of the process until
# the window's first paint, side by side with a bare Qt window of the same
# size and with that window showing one line of text (Qt's font set-up, which
# any window with text pays), and the peak resident memory; then a typed
# name's Enter until the repainted report (gui_bench).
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

# One start of gui_start: "milliseconds peak-MiB" on standard output.
start() { "$build/bench/gui_start" --since "${EPOCHREALTIME/[.,]/}" "$@" 2> /dev/null; }

echo "first paint, ${QT_QPA_PLATFORM:-the display}, $runs runs each (target: within 1.3 times the bare window, under 48 MiB)"
# The three programs take turns, after one untimed start each, so that what
# else the machine does falls on all three alike.
for args in --bare --bare-text "$folder"; do start "$args" > /dev/null; done
for ((i = 0; i < runs; i++)); do
  echo "bare $(start --bare)"
  echo "text $(start --bare-text)"
  echo "main $(start "$folder")"
done | sort -k1,1 -k2,2n | awk '
  { t[$1, ++n[$1]] = $2; if ($3 > rss[$1]) rss[$1] = $3 }
  END {
    label["bare"] = "bare window 970 x 557"
    label["text"] = "bare window with a line of text"
    label["main"] = "Quorrel32 main window, max data"
    split("bare text main", order, " ")
    for (o = 1; o <= 3; o++) {
      k = order[o]; c = n[k]
      m[k] = c % 2 ? t[k, (c + 1) / 2] : (t[k, c / 2] + t[k, c / 2 + 1]) / 2
      printf "%-34s %3d runs  median %7.2f ms  min %7.2f ms  max %7.2f ms  peak memory %6.1f MiB\n",
             label[k], c, m[k], t[k, 1], t[k, c], rss[k]
    }
    if (m["bare"] > 0) printf "main window / bare window: %.2f\n", m["main"] / m["bare"]
    if (m["text"] > 0) printf "main window / bare window with text: %.2f\n", m["main"] / m["text"]
  }'
"$build/bench/gui_bench" --database "$folder"
