#!/usr/bin/env bash
# The share of one core the real game uses at rest, under Xvfb: on the main
# menu and on a running board, windowed and full screen, each with partial
# presenting and without it (VELMORA_PARTIAL_PRESENT=0), in one run; and
# the game's peak resident memory in each run, against its goal.
# Usage: cpu_share.sh GAME XWIN WITH_DISPLAY   (exits 77 without Xvfb)
set -uo pipefail
game=$1 xwin=$2 with_display=$3
seconds=${CPU_SHARE_SECONDS:-6}
title="Velmora v1.03"

if [ -z "${CPU_SHARE_INNER:-}" ]; then
  CPU_SHARE_INNER=1 exec "$with_display" "$0" "$@"
fi

ticks=$(getconf CLK_TCK)
# User and system time of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A settings file with a player and no help, so New Game goes straight to
# the mode choice.
write_hive() {  # folder full-screen(0/1)
  mkdir -p "$1/velmora"
  cat >"$1/velmora/user.reg" <<HIVE
; Velmora per-user registry
[Software\\\\Orvane Studios\\\\Velmora]
"Options"=hex:32,00,00,00,32,00,00,00,00,0$2,00,00
"Player Name"=hex:42,65,6e,63,68,00
HIVE
}

# Where a picture point lands in the window: the picture keeps its shape,
# centred between bars.
to_window() {  # width height x y
  awk -v W="$1" -v H="$2" -v x="$3" -v y="$4" 'BEGIN {
    s = W / 640 < H / 480 ? W / 640 : H / 480
    w = int(640 * s); h = int(480 * s)
    printf "%d %d\n", int((W - w) / 2 + x * s), int((H - h) / 2 + y * s) }'
}

measure() {  # scene full-screen partial
  local scene=$1 full=$2 partial=$3
  local home
  home=$(mktemp -d)
  write_hive "$home" "$full"
  XDG_CONFIG_HOME=$home VELMORA_PARTIAL_PRESENT=$partial "$game" >"$home/game.log" 2>&1 &
  local pid=$!
  local geometry
  if ! geometry=$("$xwin" wait "$title" 20); then
    echo "the window did not show"; cat "$home/game.log"; kill "$pid"; return 1
  fi
  sleep 2  # the full-screen switch and the menu's music start
  geometry=$("$xwin" wait "$title" 5)
  local size=${geometry%%+*}
  if [ "$scene" = board ]; then
    # shellcheck disable=SC2046
    "$xwin" click "$title" $(to_window "${size%x*}" "${size#*x}" 320 201) >/dev/null
    sleep 0.5  # the mode choice opens; Play starts the game it offers
    # shellcheck disable=SC2046
    "$xwin" click "$title" $(to_window "${size%x*}" "${size#*x}" 235 341) >/dev/null
    # The deal falls into place, its specks fade and the banner leaves:
    # only then is the board at rest.
    sleep "${CPU_SHARE_SETTLE:-12}"
  fi
  local before after peak
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  # The most resident memory the game has had, read while it still runs.
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  "$xwin" close "$title" 5 >/dev/null
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -rf "$home"
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" -v kb="${peak:-0}" \
    'BEGIN { printf "%.1f %.1f", 100 * t / hz / s, kb / 1024 }'
}

goal_mb=40
printf "Share of one core at rest (%s s each), %s:\n" "$seconds" "$(head -c 40 /proc/loadavg)"
printf "%-24s %10s %10s %8s   %s\n" "" "partial" "whole" "ratio" "peak resident MB, partial / whole"
worst=0
for scene in menu board; do
  for full in 0 1; do
    on=$(measure "$scene" "$full" 1) || exit 1
    off=$(measure "$scene" "$full" 0) || exit 1
    mode=windowed
    [ "$full" = 1 ] && mode="full screen"
    read -r on_share on_mb <<<"$on"
    read -r off_share off_mb <<<"$off"
    awk -v a="$on_share" -v b="$off_share" -v ma="$on_mb" -v mb="$off_mb" -v n="$scene, $mode" 'BEGIN {
      printf "%-24s %9.1f%% %9.1f%% %8.2f   %6.1f / %6.1f\n", n, a, b, (b > 0 ? a / b : 0), ma, mb }'
    worst=$(awk -v w="$worst" -v a="$on_mb" -v b="$off_mb" 'BEGIN { m = w; if (a > m) m = a; if (b > m) m = b; print m }')
  done
done
awk -v w="$worst" -v g="$goal_mb" 'BEGIN {
  printf "peak resident memory %.1f MB  (goal < %d MB%s)\n", w, g, (w < g ? "" : ", MISSED") }'
