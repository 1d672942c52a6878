#!/usr/bin/env bash
# The start of the main window as a person sees it, on the max demo
# database: from the exec of Quorrel32 until the X server maps its main
# window (the splash not counted), beside a bare QApplication with a
# QWidget of the same size (gui_start --bare) started the same way, and the
# peak resident memory of each until then (map_time); then a typed name's
# Enter until the repainted report (gui_bench). Both at the designed size
# and at the largest step, where the main window starts at that step from
# its settings file, beside a bare window of its size.
#
#   bench/time_gui.sh DIR [RUNS]    (RUNS per program, default 9)
#   SCALES="100 150" bench/time_gui.sh DIR   other steps (default "100 200")
#
# Takes the programs from $BUILD (default build/release). Needs an X display
# without a window manager (a private Xvfb of 2560 by 1600, which holds
# every window at the largest step, is started when DISPLAY is not set; on
# a smaller display the larger steps are not shown, and their starts time
# out). Quorrel32 runs in a scratch profile whose data folder is DIR.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/release}
folder=$(cd "${1:?usage: bench/time_gui.sh DIR [RUNS]}" && pwd)
runs=${2:-9}
scales=${SCALES:-100 200}
scratch=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
  Xvfb ":$n" -screen 0 2560x1600x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
unset QT_QPA_PLATFORM

# The scratch profile: the data folder is DIR, no desktop folder, its own
# runtime folder for the instance lock.
profile="$scratch/profile"
mkdir -p "$profile/Brindlewick/Quorrel" "$profile/.config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
ln -s "$folder" "$profile/Brindlewick/Quorrel/Data"
printf 'XDG_DESKTOP_DIR="%s/no-desktop"\n' "$profile" > "$profile/.config/user-dirs.dirs"

for scale in $scales; do
  width=$(((970 * scale + 50) / 100))
  height=$(((557 * scale + 50) / 100))
  printf '[Windows]\nScale=%s\n' "$scale" > "$profile/Brindlewick/Quorrel/Quorrel32.ini"
  # One start: "milliseconds peak-MiB" on standard output.
  start() { "$build/bench/map_time" "$width" "$height" "$@" 2> /dev/null; }
  main() {
    env USERPROFILE="$profile" XDG_CONFIG_HOME="$profile/.config" XDG_RUNTIME_DIR="$scratch/runtime" \
      "$build/bench/map_time" "$width" "$height" "$build/src/gui/Quorrel32" 2> /dev/null
  }

  echo "exec to the map of the main window at $scale %, $runs runs each (target: within 1.3 times the bare window, under 40 MiB)"
  # The two programs take turns, after one untimed start each, so that what
  # else the machine does falls on both alike.
  start "$build/bench/gui_start" --bare --size "${width}x$height" > /dev/null
  main > /dev/null
  for ((i = 0; i < runs; i++)); do
    echo "bare $(start "$build/bench/gui_start" --bare --size "${width}x$height")"
    echo "main $(main)"
  done | sort -k1,1 -k2,2n | awk '
    { t[$1, ++n[$1]] = $2; if ($3 > rss[$1]) rss[$1] = $3 }
    END {
      label["bare"] = "bare window '"$width x $height"'"
      label["main"] = "Quorrel32 main window, max data"
      split("bare main", order, " ")
      for (o = 1; o <= 2; o++) {
        k = order[o]; c = n[k]
        m[k] = c % 2 ? t[k, (c + 1) / 2] : (t[k, c / 2] + t[k, c / 2 + 1]) / 2
        printf "%-32s %3d runs  median %7.2f ms  min %7.2f ms  max %7.2f ms  peak memory %6.1f MiB\n",
               label[k], c, m[k], t[k, 1], t[k, c], rss[k]
      }
      if (m["bare"] > 0) printf "main window / bare window: %.2f\n", m["main"] / m["bare"]
    }'
  "$build/bench/gui_bench" --database "$folder" --scale "$scale"
done
