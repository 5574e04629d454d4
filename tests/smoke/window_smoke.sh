#!/usr/bin/env bash
# The real game's window as a player sees it (run through with-display.sh,
# with or without a window manager): windowed, full screen from the options
# and from F11 and Alt+Enter, resized and made full screen by the window
# manager, and the window's size and place again at the next start. Each
# check reads the presented frame and compares it with the windowed one.
. "$(dirname "$0")/smoke_lib.sh"

managed=0
if [ "${SMOKE_NO_WM:-0}" != 1 ] && command -v openbox >/dev/null 2>&1; then
  "$xwin" wm "$WAIT_SECONDS" || fail "the window manager did not start"
  managed=1
  echo "with a window manager"
else
  "$xwin" wm 0 && fail "a window manager runs where none should"
  echo "without a window manager"
fi
# The pointer rests in a corner, off every button, so nothing is hovered.
"$xwin" point -root 1279 719

# Windowed: the reference picture.
write_hive 0
start_game
expect_size 640x480 "windowed at the picture's size"
expect_steady "$TITLE" "windowed"
"$xwin" save "$TITLE" "$tmp/ref.ppm" || fail "cannot read the window"

"$xwin" key "$TITLE" F11
expect_size 1280x720 "F11: full screen"
expect_shown -root "$tmp/ref.ppm" "F11: the whole picture on the display"
until_ok 10 sh -c "grep -q '01,01,00,00' '$XDG_CONFIG_HOME/velmora/user.reg'" ||
  fail "F11: full screen not stored: $(stored)"
"$xwin" key "$TITLE" alt+Return
expect_size 640x480 "Alt+Enter: windowed again"
expect_shown "$TITLE" "$tmp/ref.ppm" "Alt+Enter: the picture in the window"
until_ok 10 sh -c "grep -q '01,00,00,00' '$XDG_CONFIG_HOME/velmora/user.reg'" ||
  fail "Alt+Enter: windowed not stored: $(stored)"

if [ "$managed" = 1 ]; then
  # Placed so that all of it stays on the display, where it can be read.
  "$xwin" resize "$TITLE" 1000 600 40 60
  expect_size 1000x600 "resized by the window manager"
  expect_shown "$TITLE" "$tmp/ref.ppm" "resized: the picture fills the window"
  "$xwin" fullscreen "$TITLE" on
  expect_size 1280x720 "the window manager's own full screen"
  expect_shown -root "$tmp/ref.ppm" "the window manager's full screen: the whole picture"
  "$xwin" fullscreen "$TITLE" off
  expect_size 1000x600 "out of the window manager's full screen"
  close_game
  grep -q '"Window"=hex:.*,e8,03,00,00,58,02,00,00$' "$XDG_CONFIG_HOME/velmora/user.reg" ||
    fail "the window's size is not stored: $(stored)"
  start_game
  expect_size 1000x600 "the next start: the size of the last"
  expect_shown "$TITLE" "$tmp/ref.ppm" "the next start: the picture fills the window"
fi
close_game

# Full screen from the options, as a first start has it.
write_hive 1
start_game
expect_size 1280x720 "full screen from the options"
expect_shown -root "$tmp/ref.ppm" "full screen from the options: the whole picture"
close_game
echo "all window checks passed"
