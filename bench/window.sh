#!/bin/sh
# The program's start-up and memory against those of a minimal Qt 6 window (three buttons and
# a label, bench/minimal_window.cpp), side by side on one virtual screen without a window
# manager. Each round starts both, one after the other, the order alternating from round to
# round, after one start of each that is not counted (it fills the caches of both alike).
# bench/window_meter.cpp measures each start: the milliseconds from the exec until the X
# server maps the window and until the program has first drawn into it, and the peak resident
# memory (VmHWM) once the window has been shown for SETTLE_MS. Prints the median of each and
# the program's ratio to the peer.
#
#   bench/window.sh [BUILD_DIR]        ROUNDS (15) and SETTLE_MS (1000) from the environment
set -eu
cd "$(dirname "$0")/.."

build=${1:-build}
rounds=${ROUNDS:-15}
settle=${SETTLE_MS:-1000}
meter=$build/bench/kelto_window_meter
peer=$build/bench/kelto_minimal_window
program=$build/kelto2000
for file in "$meter" "$peer" "$program"; do
  [ -x "$file" ] || { echo "no $file: run make build first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
# Run by the trap, which shellcheck does not follow.
# shellcheck disable=SC2317
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/WINNT/inf" "$work/runtime"
chmod 700 "$work/runtime"
cp examples/WINNT/inf/sysoc.inf "$work/WINNT/inf/"
# shellcheck source=tools/xvfb.sh
. tools/xvfb.sh
start_xvfb "$work" 1024x768 || exit 1
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" WINDIR="$work/WINNT"

# One start of $1 (peer or program), its "MAP_MS DRAWN_MS PEAK_KIB" added to $work/$1.
measure() {
  if [ "$1" = peer ]; then binary=$peer; else binary=$program; fi
  "$meter" "$settle" "$binary" >>"$work/$1"
}
measure peer
measure program
: >"$work/peer"
: >"$work/program"
round=1
while [ "$round" -le "$rounds" ]; do
  if [ $((round % 2)) -eq 1 ]; then
    measure peer
    measure program
  else
    measure program
    measure peer
  fi
  round=$((round + 1))
done

# The median of column $1 of file $2.
median() {
  cut -d ' ' -f "$1" "$2" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
mib() { awk '{ printf "%.1f", $1 / 1024 }'; }
ratio() { awk '{ printf "%.2f", $1 / $2 }'; }
echo "window start-up and memory, median of $rounds alternating starts under Xvfb:"
printf '%-20s %14s %14s %12s\n' "" "to map, ms" "to drawn, ms" "VmHWM, MiB"
for who in peer program; do
  if [ "$who" = peer ]; then name="minimal Qt window"; else name=kelto2000; fi
  printf '%-20s %14s %14s %12s\n' "$name" "$(median 1 "$work/$who")" "$(median 2 "$work/$who")" \
    "$(median 3 "$work/$who" | mib)"
done
printf '%-20s %14s %14s %12s\n' ratio \
  "$(echo "$(median 1 "$work/program") $(median 1 "$work/peer")" | ratio)" \
  "$(echo "$(median 2 "$work/program") $(median 2 "$work/peer")" | ratio)" \
  "$(echo "$(median 3 "$work/program") $(median 3 "$work/peer")" | ratio)"
