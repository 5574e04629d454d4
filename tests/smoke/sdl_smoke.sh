#!/usr/bin/env bash
# Starts the real game (run it through with-display.sh), checks that its window shows and that it
# marked its first frame once (asked by VELMORA_MARK_FIRST_FRAME), closes it as a window manager
# would, and expects a clean exit with status 0.
set -uo pipefail
game=$1
xwin=$2
tmp=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

VELMORA_MARK_FIRST_FRAME=1 "$game" >"$tmp/game.log" 2>&1 &
game_pid=$!

if ! "$xwin" wait "Velmora v1.03" 20; then
  echo "the window did not show"; cat "$tmp/game.log"; exit 1
fi
sleep 1
marks=$(grep -c '^velmora: first frame at [0-9]\{19\}$' "$tmp/game.log")
[ "$marks" = 1 ] || { echo "first frame marked $marks times"; cat "$tmp/game.log"; exit 1; }
"$xwin" close "Velmora v1.03" 5 || { echo "could not ask the window to close"; exit 1; }
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "the game did not end after its window was closed"; exit 1
fi
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$tmp/game.log"; exit 1; }
echo "window shown and closed; exit status 0"
