#!/usr/bin/env bash
# The texture present path (VELMORA_PRESENT=texture, on SDL's software
# renderer) on the real game, run it through with-display.sh: the main
# menu, the focus moved to Options (a small change, sent as the frame's
# changed rectangles) and the Options dialog (a large one) show as the
# window surface path shows them: windowed pixel for pixel, full screen
# (each path with its own filter) alike within a scaled pixel.
. "$(dirname "$0")/smoke_lib.sh"

# The picture as saved now differs from the saved picture NAME in any byte.
changed_from() { frame "$TITLE" now && ! cmp -s "$tmp/$1.ppm" "$tmp/now.ppm"; }
# The same picture, byte for byte, half a second apart.
still() { frame "$TITLE" a && sleep 0.5 && frame "$TITLE" b && cmp -s "$tmp/a.ppm" "$tmp/b.ppm"; }
settle() { until_ok "$WAIT_SECONDS" still || fail "$1: the picture never settled"; }

# frames PATH MODE: the three pictures as $tmp/PATH-MODE-{menu,focus,dialog}.ppm.
frames() {
  local run="$1-$2"
  # The pointer in a corner, where no button of either run is under it.
  "$xwin" point -root 1279 719 >/dev/null || fail "could not move the pointer"
  VELMORA_PRESENT=$1 SDL_RENDER_DRIVER=software start_game "--$2"
  settle "$run: the main menu"
  frame "$TITLE" "$run-menu"
  local previous=menu
  for step in "Down focus" "Return dialog"; do
    read -r key name <<<"$step"
    "$xwin" key "$TITLE" "$key" || fail "could not press $key"
    until_ok "$WAIT_SECONDS" changed_from "$run-$previous" || fail "$run: $key changed nothing"
    settle "$run: after $key"
    frame "$TITLE" "$run-$name"
    previous=$name
  done
  close_game
  # Without a renderer the window surface would show the frames: nothing
  # of the texture path would be compared.
  if grep -q "no renderer" "$game_log"; then fail "$run: $(grep "no renderer" "$game_log")"; fi
}

for mode in windowed fullscreen; do
  frames surface "$mode"
  frames texture "$mode"
  for name in menu focus dialog; do
    want=$tmp/surface-$mode-$name.ppm got=$tmp/texture-$mode-$name.ppm
    if [ "$mode" = windowed ]; then
      cmp -s "$want" "$got" || fail "windowed, $name: the texture path's picture differs"
      echo "ok: windowed, $name: the same pixels"
    else
      result=$("$xwin" cmp "$want" "$got" 100) || fail "full screen, $name: $result"
      echo "ok: full screen, $name: $result"
    fi
  done
done
