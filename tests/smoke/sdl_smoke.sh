#!/usr/bin/env bash
# Starts the real game (run it through with-display.sh), checks that its window shows a
# settled picture, closes it as a window manager would, and expects a clean exit with status 0.
. "$(dirname "$0")/smoke_lib.sh"

start_game
expect_steady "$TITLE" "the first frames"
close_game
echo "window shown and closed; exit status 0"
