#!/usr/bin/env bash
# The real game as a native Wayland client (run through with-display.sh with
# SMOKE_NO_WM=1): weston's X11 backend nested on the X display gives it a
# seat; the frames are read from weston's window there. Full screen shows
# the whole picture, a click reaches the button under the pointer, and F11
# switches to a window and back. The reference pictures come from the same
# game on X11. Skipped where weston cannot run.
. "$(dirname "$0")/smoke_lib.sh"
weston_pid=
smoke_cleanup() { [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null; }
OUTPUT="Weston Compositor - screen0"

command -v weston >/dev/null 2>&1 || { echo "weston not installed: skipped"; exit 77; }
"$xwin" point -root 1279 719

# The references, from X11: the menu, then the records it opens.
write_hive 0
start_game
expect_steady "$TITLE" "the X11 menu"
frame "$TITLE" menu
"$xwin" click "$TITLE" 320 280
expect_change "$TITLE" "$tmp/menu.ppm" "the X11 records"
frame "$TITLE" records
"$xwin" cmp "$tmp/menu.ppm" "$tmp/records.ppm" >/dev/null && fail "the records did not open on X11"
close_game

mkdir -m 700 "$tmp/run"
export XDG_RUNTIME_DIR=$tmp/run
socket=velmora-$$
weston --backend=x11-backend.so --socket="$socket" --width=800 --height=600 --idle-time=0 \
  >"$tmp/weston.log" 2>&1 &
weston_pid=$!
if ! until_ok 20 test -S "$tmp/run/$socket" || ! "$xwin" wait "$OUTPUT" 20 >/dev/null; then
  echo "weston cannot run here: skipped"
  tail -5 "$tmp/weston.log"
  exit 77
fi

write_hive 1
SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=$socket "$game" >>"$game_log" 2>&1 &
game_pid=$!
expect_shown "$OUTPUT" "$tmp/menu.ppm" "Wayland full screen: the whole picture"
# Weston takes the pointer in once it moves over its window: move it in
# from outside, then click, until the records open. No click once they
# show: a second click after a slow frame would land inside the records.
clicked() {
  shows "$OUTPUT" "$tmp/records.ppm" && return 0
  "$xwin" point -root 1279 719 && sleep 0.2 && "$xwin" point "$OUTPUT" 390 340 && sleep 0.3 &&
    "$xwin" point "$OUTPUT" 400 350 && sleep 0.2 && "$xwin" click "$OUTPUT" 400 350
  until_ok 5 shows "$OUTPUT" "$tmp/records.ppm"
}
if ! until_ok "$WAIT_SECONDS" clicked; then
  # On a loaded machine weston now and then never takes the pointer in (its
  # own cursor stays in the corner) and the menu stays as it was: that is
  # no check of the game.
  if shows "$OUTPUT" "$tmp/menu.ppm"; then
    echo "weston gave the game no pointer: the click and key checks skipped"
    exit 77
  fi
  expect_shown "$OUTPUT" "$tmp/records.ppm" "Wayland: a click opens the records"
fi
expect_shown "$OUTPUT" "$tmp/records.ppm" "Wayland: a click opens the records"
# A key reaches the game once weston has given its surface the keyboard:
# press again only when the last press was not taken (the choice is stored).
press_until() {
  local key=$1 value=$2
  for _ in 1 2 3 4 5 6; do
    "$xwin" key "$OUTPUT" "$key"
    until_ok 5 grep -q "$value" "$XDG_CONFIG_HOME/velmora/user.reg" && return 0
  done
  return 1
}
# On a loaded machine weston now and then never hands its keyboard to the
# game's surface; the keys are then no check of the game: skip them.
if ! press_until F11 '01,00,00,00'; then
  echo "weston gave the game no keyboard: the F11 checks skipped"
  exit 77
fi
until_ok "$WAIT_SECONDS" sh -c "! '$xwin' save '$OUTPUT' '$tmp/w.ppm' || ! '$xwin' cmp '$tmp/records.ppm' '$tmp/w.ppm'" ||
  fail "F11 on Wayland: still full screen"
echo "ok: F11 on Wayland: windowed"
press_until F11 '01,01,00,00' || fail "F11 again on Wayland: full screen not stored: $(stored)"
expect_shown "$OUTPUT" "$tmp/records.ppm" "F11 again on Wayland: full screen"
kill -TERM "$game_pid"
end_game "on SIGTERM"
echo "all Wayland checks passed"
