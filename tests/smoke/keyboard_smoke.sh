#!/usr/bin/env bash
# The real game played by keys (run it through with-display.sh): New Game,
# the name and the help by keyboard, then the arrows move the selection
# frame over the board and Space and an arrow swap two pieces, each seen on
# the window's picture. Every wait polls the picture up to a generous limit.
. "$(dirname "$0")/smoke_lib.sh"
cells=$3

shot() { frame "$TITLE" "$1" || fail "no picture of the window"; }
# Presses keys one by one, a moment apart as fingers are.
key() { for k in "$@"; do "$xwin" key "$TITLE" "$k" || fail "could not press $k"; sleep 0.05; done; }
# cell A B ROW COLUMN ring|inside: 0 when the cell differs between shots A and B.
cell() { "$cells" "$tmp/$1.ppm" "$tmp/$2.ppm" "$3" "$4" "$5" >/dev/null; }
# cell_changes A ROW COLUMN ring|inside: the window's picture now differs
# from shot A in that cell.
cell_changes() { frame "$TITLE" now && cell "$1" now "$2" "$3" "$4"; }
# step WHAT KEYS...: presses the keys and waits until the picture shows the
# next dialog: dialogs switch at once, and the next takes the keys from its
# first frame. A few points may change on their own (the name's blinking
# cursor, the typed letter), a dialog changes many more.
step() {
  local what=$1
  shift
  shot step
  key "$@"
  until_ok "$WAIT_SECONDS" differs "$TITLE" "$tmp/step.ppm" 97 || fail "$what did not show"
  echo "ok: $what"
}

# Until the board rests: no piece moves for a second. The deal's own lines
# may fall for a while, and a cell or two can rest amid them.
resting() { shot rest1 && sleep 0.5 && shot rest2 && sleep 0.5 && shot rest3 &&
  ! cell rest1 rest2 -1 -1 inside && ! cell rest2 rest3 -1 -1 inside; }

start_game --windowed
# The main menu's focus starts on New Game; a new player names themself,
# closes the help and plays the game the mode choice offers.
expect_steady "$TITLE" "the main menu"
step "New Game: the name entry" Return
step "the name: the help" k Return
step "the help closed: the mode choice" Escape
step "the game" Return
# The cursor to the top-left cell, wherever it began.
key Left Left Left Left Left Left Left Left Up Up Up Up Up Up Up Up
until_ok "$WAIT_SECONDS" resting || fail "the board never came to rest"

shot before
key Right
until_ok "$WAIT_SECONDS" cell_changes before 0 1 ring || fail "the frame did not reach the next cell"
shot after
cell before after 0 0 ring || fail "the frame did not leave the first cell"
cell before after 7 7 ring && fail "a cell far from the cursor changed"
echo "the selection frame moved with the arrow key"

shot picked0
key space
until_ok "$WAIT_SECONDS" cell_changes picked0 0 1 ring || fail "Space did not pick the piece"
shot picked
key Down
# A swap turns both pieces round their shared edge: some picture while it
# runs shows neither cell as it was.
swapped() { cell_changes picked 0 1 inside && cell picked now 1 1 inside; }
POLL=0 until_ok "$WAIT_SECONDS" swapped || fail "no swap showed after Space and Down"
echo "Space and an arrow swapped two pieces"

close_game
