# Helpers for the smoke checks that drive the real game (sourced).
# Every check waits for what it expects, up to a generous time, because the
# display, the window manager and the game answer in their own time on a
# loaded machine; it fails only when the time is up.
TITLE="Velmora v1.03"
WAIT_SECONDS=${WAIT_SECONDS:-30}

fail() {
  echo "FAILED: $*"
  # SMOKE_KEEP=FOLDER keeps the last frame read, to look at.
  [ -n "${SMOKE_KEEP:-}" ] && [ -f "$tmp/shown.ppm" ] && cp "$tmp/shown.ppm" "$SMOKE_KEEP/"
  [ -n "${game_log:-}" ] && [ -f "$game_log" ] && cat "$game_log"
  exit 1
}

# A hive whose options say full screen (1) or not (0).
write_hive() {
  mkdir -p "$XDG_CONFIG_HOME/velmora"
  printf '; Velmora per-user registry\n[Software\\\\Orvane Studios\\\\Velmora]\n"Options"=hex:32,00,00,00,32,00,00,00,01,%02x,00,00\n%s' \
    "$1" "${2:-}" >"$XDG_CONFIG_HOME/velmora/user.reg"
}

stored() { cat "$XDG_CONFIG_HOME/velmora/user.reg" 2>/dev/null; }

# until SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; fails when the time is up.
until_ok() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# The window's picture stays the same for half a second: the game has drawn
# the frame after the last change.
steady() {
  "$xwin" save "$1" "$tmp/a.ppm" && sleep 0.5 && "$xwin" save "$1" "$tmp/b.ppm" &&
    "$xwin" cmp "$tmp/a.ppm" "$tmp/b.ppm" 100
}

# shows WINDOW REF.ppm: the window shows the reference picture letterboxed.
shows() {
  "$xwin" save "$1" "$tmp/shown.ppm" && "$xwin" cmp "$2" "$tmp/shown.ppm"
}

# expect_shown WINDOW REF.ppm WHAT: waits for it, and says what it found.
expect_shown() {
  if until_ok "$WAIT_SECONDS" shows "$1" "$2"; then
    echo "ok: $3: $("$xwin" cmp "$2" "$tmp/shown.ppm")"
  else
    "$xwin" save "$1" "$tmp/shown.ppm"
    fail "$3: $("$xwin" cmp "$2" "$tmp/shown.ppm"); the window is $("$xwin" wait "$TITLE" 1)"
  fi
}

sized() { [ "$("$xwin" wait "$TITLE" 1 | cut -d+ -f1)" = "$1" ]; }

expect_size() {
  until_ok "$WAIT_SECONDS" sized "$1" || fail "$2: the window is $("$xwin" wait "$TITLE" 1)"
  echo "ok: $2: $1"
}

start_game() {
  "$game" "$@" >>"$game_log" 2>&1 &
  game_pid=$!
  "$xwin" wait "$TITLE" "$WAIT_SECONDS" >/dev/null || fail "the window did not show"
}

# Closes the game as a window manager's close button does; expects status 0.
close_game() {
  "$xwin" close "$TITLE" 5 || fail "could not ask the window to close"
  for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its window was closed"
  wait "$game_pid"
  local status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "exit status $status"
}
