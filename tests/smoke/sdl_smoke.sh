#!/usr/bin/env bash
# Starts the real game (run it through with-display.sh), checks that its window shows a
# settled picture and that it marked its first frame once (asked by VELMORA_MARK_FIRST_FRAME),
# closes it as a window manager would, and expects a clean exit with status 0.
. "$(dirname "$0")/smoke_lib.sh"
mark='^velmora: first frame at [0-9]\{19\}$'

VELMORA_MARK_FIRST_FRAME=1 start_game
expect_steady "$TITLE" "the first frames"
marks=$(grep -c "$mark" "$game_log")
[ "$marks" = 1 ] || fail "first frame marked $marks times"
close_game
echo "window shown and closed; exit status 0"
