#!/usr/bin/env bash
# The real game's start under Xvfb: the time from starting the program to
# its first picture shown (the game marks it on standard error when
# VELMORA_MARK_FIRST_FRAME=1), warm: a first start fills the caches and is
# not counted. Prints the median of FIRST_FRAME_RUNS starts (9) with its
# goal, the fastest and the slowest, and the load.
# Usage: first_frame.sh GAME XWIN WITH_DISPLAY   (exits 77 without Xvfb)
set -uo pipefail
game=$1 xwin=$2 with_display=$3
runs=${FIRST_FRAME_RUNS:-9}
title="Velmora v1.03"

if [ -z "${FIRST_FRAME_INNER:-}" ]; then
  FIRST_FRAME_INNER=1 "$with_display" "$0" "$@"
  exit $?
fi

# One start: milliseconds from exec to the mark, or nothing.
start_once() {
  local home log
  home=$(mktemp -d)
  log="$home/game.log"
  local before
  before=$(date +%s%N)
  XDG_CONFIG_HOME=$home VELMORA_MARK_FIRST_FRAME=1 "$game" 2>"$log" >/dev/null &
  local pid=$!
  local mark=
  for _ in $(seq 200); do
    mark=$(awk '/^velmora: first frame at / { print $5; exit }' "$log")
    [ -n "$mark" ] && break
    sleep 0.05
  done
  "$xwin" close "$title" 5 >/dev/null 2>&1
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -rf "$home"
  [ -n "$mark" ] && awk -v a="$before" -v b="$mark" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}

start_once >/dev/null  # warms the caches
times=()
for _ in $(seq "$runs"); do
  t=$(start_once)
  [ -z "$t" ] && { echo "the game marked no first frame"; exit 1; }
  times+=("$t")
done
printf "%s\n" "${times[@]}" | sort -n | awk -v load="$(head -c 14 /proc/loadavg)" '
  { t[NR] = $1 }
  END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "first frame, warm: median %.1f ms (goal 100 ms)%s, fastest %.1f, slowest %.1f, %d starts, load %s\n",
      m, (m <= 100 ? "" : "  MISSED"), t[1], t[NR], NR, load }'
