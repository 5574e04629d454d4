#!/usr/bin/env bash
# The real game played by keys (run it through with-display.sh): New Game,
# the name and the help by keyboard, then the arrows move the selection
# frame over the board and Space and an arrow swap two pieces, each seen on
# the window's picture. Every wait polls up to a generous limit.
set -uo pipefail
game=$1
xwin=$2
cells=$3
title="Velmora v1.03"
tmp=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "$1"; cat "$tmp/game.log"; exit 1; }

"$game" --windowed >"$tmp/game.log" 2>&1 &
game_pid=$!
"$xwin" wait "$title" 20 >/dev/null || fail "the window did not show"

shot() { "$xwin" save "$title" "$tmp/$1.ppm" || fail "no picture of the window"; }
key() { for k in "$@"; do "$xwin" key "$title" "$k" || fail "could not press $k"; sleep 0.05; done; }
# cell A B ROW COLUMN ring|inside: 0 when the cell differs between shots A and B.
cell() { "$cells" "$tmp/$1.ppm" "$tmp/$2.ppm" "$3" "$4" "$5" >/dev/null; }

# Until the board rests: no piece moves for a second. The deal's own lines
# may fall for a while, and a cell or two can rest amid them.
settle() {
  for _ in $(seq 60); do
    shot rest1; sleep 0.5; shot rest2; sleep 0.5; shot rest3
    cell rest1 rest2 -1 -1 inside || cell rest2 rest3 -1 -1 inside || return 0
  done
  fail "the board never came to rest"
}

# The main menu's focus starts on New Game; a new player names themself,
# closes the help and plays the game the mode choice offers.
sleep 1
key Return
sleep 1
key k Return
sleep 1
key Escape
sleep 1
key Return
sleep 2
# The cursor to the top-left cell, wherever it began.
key Left Left Left Left Left Left Left Left Up Up Up Up Up Up Up Up
settle

shot before
key Right
sleep 0.3
shot after
cell before after 0 0 ring || fail "the frame did not leave the first cell"
cell before after 0 1 ring || fail "the frame did not reach the next cell"
cell before after 7 7 ring && fail "a cell far from the cursor changed"
echo "the selection frame moved with the arrow key"

shot picked0
key space
sleep 0.3
shot picked
cell picked0 picked 0 1 ring || fail "Space did not pick the piece"
key Down
# A swap turns both pieces round their shared edge: some picture while it
# runs shows neither cell as it was.
swapped=0
for i in $(seq 40); do
  shot "swap$i"
  if cell picked "swap$i" 0 1 inside && cell picked "swap$i" 1 1 inside; then
    swapped=1
    break
  fi
done
[ "$swapped" = 1 ] || fail "no swap showed after Space and Down"
echo "Space and an arrow swapped two pieces"

"$xwin" close "$title" 5 >/dev/null || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its window was closed"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "exit status $status"
