#!/usr/bin/env bash
# The share of one core the real game uses under Xvfb, against its goals: at
# rest on the main menu and on a running board, and in motion (a swap every
# 0.8 s, clicked in by posted input); windowed and full screen on a
# 1920x1080 and on a 3840x2160 screen; with the music playing and with it
# off (music volume 0). Also the game's peak resident memory in each run.
# CPU_SHARE_ONLY=REGEX measures only the rows whose name matches;
# CPU_SHARE_SHOTS=FOLDER keeps a picture of the window from each run.
# Usage: cpu_share.sh GAME XWIN WITH_DISPLAY   (exits 77 without Xvfb)
set -uo pipefail
game=$1 xwin=$2 with_display=$3
seconds=${CPU_SHARE_SECONDS:-6}
title="Velmora v1.03"

if [ -z "${CPU_SHARE_INNER:-}" ]; then
  printf "Share of one core (%s s each), load %s\n" "$seconds" "$(head -c 14 /proc/loadavg)"
  printf "%-44s %8s %7s   %s\n" "" "share" "goal" "peak resident MB (goal)"
  status=0
  for screen in 1920x1080 3840x2160; do
    CPU_SHARE_INNER=$screen SMOKE_SCREEN=${screen}x24 "$with_display" "$0" "$@"
    rc=$?
    [ "$rc" = 77 ] && exit 77
    [ "$rc" != 0 ] && status=$rc
  done
  exit "$status"
fi
screen=$CPU_SHARE_INNER
. "$(dirname "$0")/game_play.sh"

measure() {  # scene full-screen music-volume(hex)
  local scene=$1 full=$2 music=$3
  local home
  home=$(mktemp -d)
  write_hive "$home" "$full" "$music"
  XDG_CONFIG_HOME=$home "$game" >"$home/game.log" 2>&1 &
  local pid=$!
  local geometry
  if ! geometry=$("$xwin" wait "$title" 20); then
    echo "the window did not show"; cat "$home/game.log"; kill "$pid"; return 1
  fi
  sleep 2  # the full-screen switch and the menu's music start
  geometry=$("$xwin" wait "$title" 5)
  local size=${geometry%%+*}
  if [ "$scene" != menu ]; then
    click "$size" 320 201
    sleep 0.5  # the mode choice opens; Play starts the game it offers
    click "$size" 235 341
    # The deal falls into place, its specks fade and the banner leaves:
    # only then is the board at rest.
    sleep "${CPU_SHARE_SETTLE:-12}"
  fi
  local swapper=
  if [ "$scene" = motion ]; then
    swapping "$size" &
    swapper=$!
    sleep 1
  fi
  local before after peak
  before=$(cpu_ns "$pid")
  sleep "$seconds"
  after=$(cpu_ns "$pid")
  if [ -n "${CPU_SHARE_SHOTS:-}" ]; then
    "$xwin" shot "$title" "$CPU_SHARE_SHOTS/$scene-$full-$music-$screen.png" >/dev/null
  fi
  [ -n "$swapper" ] && kill "$swapper" 2>/dev/null && wait "$swapper" 2>/dev/null
  # The most resident memory the game has had, read while it still runs.
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  "$xwin" close "$title" 5 >/dev/null
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -rf "$home"
  awk -v t=$((after - before)) -v s="$seconds" -v kb="${peak:-0}" \
    'BEGIN { printf "%.2f %.1f", 100 * t / 1e9 / s, kb / 1024 }'
}

# The goals: at rest 0.8 % with music and 0.2 % without; in motion 3 %
# windowed and 8 % full screen; under 40 MB, plus the window surface (4
# bytes a pixel) full screen on the 3840x2160 screen.
width=${screen%x*}
height=${screen#*x}
status=0
for full in 0 1; do
  [ "$full" = 0 ] && [ "$screen" != 1920x1080 ] && continue  # a window is the same on both
  mode=windowed
  [ "$full" = 1 ] && mode="full screen $screen"
  mb_goal=40
  [ "$full" = 1 ] && [ "$screen" = 3840x2160 ] && mb_goal=$((40 + width * height * 4 / 1048576))
  for scene in menu board motion; do
    for music in 32 00; do
      name="$scene, $mode, music $([ "$music" = 00 ] && echo off || echo on)"
      [ -n "${CPU_SHARE_ONLY:-}" ] && ! [[ $name =~ $CPU_SHARE_ONLY ]] && continue
      goal=0.8
      [ "$music" = 00 ] && goal=0.2
      if [ "$scene" = motion ]; then
        goal=3
        [ "$full" = 1 ] && [ "$screen" = 3840x2160 ] && goal=8
        [ "$full" = 1 ] && [ "$screen" = 1920x1080 ] && goal=8
      fi
      result=$(measure "$scene" "$full" "$music") || { echo "$result"; exit 1; }
      read -r share mb <<<"$result"
      awk -v n="$name" -v s="$share" -v g="$goal" -v m="$mb" -v mg="$mb_goal" 'BEGIN {
        printf "%-44s %7.2f%% %6.1f%%   %6.1f (< %d)%s\n", n, s, g, m, mg,
          (s <= g && m < mg ? "" : "  MISSED") }'
    done
  done
done
exit "$status"
