#!/usr/bin/env bash
# The installed game (run it through with-display.sh), started from / in a window: its
# window must come to show the main menu as the screenshot tool draws it, and close cleanly.
set -uo pipefail
build=$1
match=$2
xwin=$3
reference=$build/screenshots/start.png
[ -s "$reference" ] || { echo "no $reference to compare with: skipped"; exit 77; }
tmp=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
title="Velmora v1.03"

# The rules all sit in the default component; naming it leaves build/install_manifest.txt
# of a real installation as it was.
cmake --install "$build" --component Unspecified \
  --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; exit 1; }
# Nothing of the build folder can be found from there: the data comes from the prefix.
(cd / && exec "$tmp/prefix/games/velmora" --windowed) >"$tmp/game.log" 2>&1 &
game_pid=$!

"$xwin" wait "$title" 30 >/dev/null || { echo "the window did not show"; cat "$tmp/game.log"; exit 1; }
shown=
for _ in $(seq 60); do
  if "$xwin" shot "$title" "$tmp/shot.png" 2>/dev/null &&
      "$match" "$tmp/shot.png" "$reference" 0.95 >"$tmp/match.txt" 2>&1; then
    shown=1
    break
  fi
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended"; cat "$tmp/game.log"; exit 1; }
  sleep 0.5
done
[ -n "$shown" ] || { echo "no main menu: $(cat "$tmp/match.txt")"; cat "$tmp/game.log"; exit 1; }
echo "main menu shown: $(cat "$tmp/match.txt")"

"$xwin" close "$title" 5 || { echo "could not ask the window to close"; exit 1; }
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "the game did not end after its window closed"; exit 1; fi
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$tmp/game.log"; exit 1; }
echo "closed; exit status 0"
