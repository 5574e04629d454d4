#!/usr/bin/env bash
# The real binary's exit status where it cannot run: with no display at all, or one that
# cannot be opened, it says "no display" on standard error and exits 1 at once, instead of
# running unseen on SDL's off-screen driver; a driver asked for by name still runs.
set -uo pipefail
velmora=$1
tmp=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failed=0
bad() { echo "FAIL: $*"; failed=1; }
# A private settings folder and runtime folder (no Wayland socket there), no sound.
base=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME="$tmp/config"
  XDG_RUNTIME_DIR="$tmp" SDL_AUDIODRIVER=dummy)

# what | environment | what standard error says
cases=(
  "no display at all||no display: DISPLAY and WAYLAND_DISPLAY are not set"
  "an X display that is not there|DISPLAY=:4093|no display: cannot open DISPLAY=:4093"
  "a Wayland socket that is not there|WAYLAND_DISPLAY=velmora-none|no display: cannot open WAYLAND_DISPLAY=velmora-none"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what environment expected <<<"$c"
  # A game that wrongly runs on is stopped after 20 s: far beyond the moment it takes.
  timeout 20 "${base[@]}" $environment "$velmora" --windowed >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" = 1 ] || bad "$what: exit status $status, not 1"
  grep -qxF "velmora: $expected" "$tmp/err" || bad "$what: standard error says '$(cat "$tmp/err")'"
  [ ! -s "$tmp/out" ] || bad "$what: printed on standard output: $(cat "$tmp/out")"
done

# SDL_VIDEODRIVER=offscreen is meant: the game runs (until it is stopped).
"${base[@]}" SDL_VIDEODRIVER=offscreen "$velmora" --windowed >"$tmp/out" 2>"$tmp/err" &
pid=$!
for _ in $(seq 30); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  bad "with SDL_VIDEODRIVER=offscreen the game ended at once, status $?: $(cat "$tmp/err")"
fi
pid=

[ "$failed" = 0 ] && echo "no display: status 1 and its message; an off-screen driver asked for runs"
exit "$failed"
