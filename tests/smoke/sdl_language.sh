#!/usr/bin/env bash
# The real game in the locale's language (run it through with-display.sh):
# LANG=de_DE.UTF-8 shows the German main menu and LANG=xx the English one,
# each found on the window's own picture against the archives' buttons.
set -uo pipefail
game=$1
xwin=$2
check=$3
res=$4
tmp=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
title="Velmora v1.03"

# shows LANG SHOWN.dat OTHER.dat: polls the window for up to 30 seconds.
shows() {
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" XDG_CONFIG_HOME="$tmp/config-$1" \
    "$game" --windowed >"$tmp/game.log" 2>&1 &
  game_pid=$!
  if ! "$xwin" wait "$title" 20 >/dev/null; then
    echo "LANG=$1: the window did not show"; cat "$tmp/game.log"; return 1
  fi
  local found=1
  for _ in $(seq 60); do
    if "$xwin" save "$title" "$tmp/shot.ppm" >/dev/null 2>&1 &&
      "$check" "$tmp/shot.ppm" "$2" "$3" >"$tmp/check.log" 2>&1; then
      found=0
      break
    fi
    sleep 0.5
  done
  "$xwin" close "$title" 5 >/dev/null 2>&1
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=
  if [ "$found" -ne 0 ]; then
    echo "LANG=$1: the menu of $2 did not show"; cat "$tmp/check.log" "$tmp/game.log"; return 1
  fi
  echo "LANG=$1: $(cat "$tmp/check.log")"
}

shows de_DE.UTF-8 "$res/lang/de.dat" "$res/images.dat" || exit 1
shows xx "$res/images.dat" "$res/lang/de.dat" || exit 1
