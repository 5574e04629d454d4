# The shared part of the smoke checks that drive the real game, sourced first
# by each of them with the game and xwin as the script's first arguments:
# the scratch folder, stopping the game at exit, and every wait.
# Every check waits for what it expects, polling the window's presented
# picture (or the stored options, or the process) up to a generous time,
# because the display, the window manager and the game answer in their own
# time on a loaded machine; it fails only when the time is up. No check
# sleeps a fixed time and hopes the game got there.
set -uo pipefail
game=$1
xwin=$2
TITLE="Velmora v1.03"
WAIT_SECONDS=${WAIT_SECONDS:-30}
tmp=$(mktemp -d)
game_log=$tmp/game.log
game_pid=

# A script's own clean-up (another server it started), after the game's.
smoke_cleanup() { :; }
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  smoke_cleanup
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  # SMOKE_KEEP=FOLDER keeps the last frame read, to look at.
  [ -n "${SMOKE_KEEP:-}" ] && [ -f "$tmp/shown.ppm" ] && cp "$tmp/shown.ppm" "$SMOKE_KEEP/"
  [ -f "$game_log" ] && cat "$game_log"
  exit 1
}

# A hive whose options say full screen (1) or not (0).
write_hive() {
  mkdir -p "$XDG_CONFIG_HOME/velmora"
  printf '; Velmora per-user registry\n[Software\\\\Orvane Studios\\\\Velmora]\n"Options"=hex:32,00,00,00,32,00,00,00,01,%02x,00,00\n%s' \
    "$1" "${2:-}" >"$XDG_CONFIG_HOME/velmora/user.reg"
}

stored() { cat "$XDG_CONFIG_HOME/velmora/user.reg" 2>/dev/null; }

# until_ok SECONDS COMMAND...: runs COMMAND every tenth of a second (POLL
# seconds when set, for a change that shows only briefly) until it
# succeeds; fails when the time is up.
until_ok() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep "${POLL:-0.1}"
  done
}

# frame WINDOW NAME: the window's presented picture as $tmp/NAME.ppm.
frame() { "$xwin" save "$1" "$tmp/$2.ppm"; }

# The window's picture stays the same for half a second: the game has drawn
# the frame after the last change.
steady() { frame "$1" a && sleep 0.5 && frame "$1" b && "$xwin" cmp "$tmp/a.ppm" "$tmp/b.ppm" 100; }

# shows WINDOW REF.ppm: the window shows the reference picture letterboxed.
shows() { frame "$1" shown && "$xwin" cmp "$2" "$tmp/shown.ppm"; }

# differs WINDOW REF.ppm [PERCENT]: the window's picture is no longer the
# reference: fewer than PERCENT (100) of its points alike.
differs() { frame "$1" now && ! "$xwin" cmp "$2" "$tmp/now.ppm" "${3:-100}"; }

# expect_steady WINDOW WHAT: waits until the picture has settled.
expect_steady() { until_ok "$WAIT_SECONDS" steady "$1" || fail "$2: the picture never settled"; }

# expect_change WINDOW REF.ppm WHAT: waits until the picture leaves the
# reference, then until it settles (a dialog drawn in, a board dealt).
expect_change() {
  until_ok "$WAIT_SECONDS" differs "$1" "$2" || fail "$3: the picture did not change"
  expect_steady "$1" "$3"
}

# expect_shown WINDOW REF.ppm WHAT: waits for it, and says what it found.
expect_shown() {
  if until_ok "$WAIT_SECONDS" shows "$1" "$2"; then
    echo "ok: $3: $("$xwin" cmp "$2" "$tmp/shown.ppm")"
  else
    frame "$1" shown
    fail "$3: $("$xwin" cmp "$2" "$tmp/shown.ppm"); the window is $("$xwin" wait "$TITLE" 1)"
  fi
}

sized() { [ "$("$xwin" wait "$TITLE" 1 | cut -d+ -f1)" = "$1" ]; }

expect_size() {
  until_ok "$WAIT_SECONDS" sized "$1" || fail "$2: the window is $("$xwin" wait "$TITLE" 1)"
  echo "ok: $2: $1"
}

# start_game [OPTIONS...]: the game in the background, until its window shows.
start_game() {
  "$game" "$@" >>"$game_log" 2>&1 &
  game_pid=$!
  "$xwin" wait "$TITLE" "$WAIT_SECONDS" >/dev/null || fail "the window did not show"
}

ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# end_game WHEN: waits for the game to end; expects status 0.
end_game() {
  until_ok "$WAIT_SECONDS" ended || fail "the game did not end $1"
  wait "$game_pid"
  local status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "exit status $status"
}

# Closes the game as a window manager's close button does; expects status 0.
close_game() {
  "$xwin" close "$TITLE" 5 || fail "could not ask the window to close"
  end_game "after its window was closed"
}
