#!/usr/bin/env bash
# Runs a command on a private virtual X display (1280 by 720, so full screen
# shows letterbox bars) with a window manager when one is installed.
# Exits 77 (skipped) without Xvfb.
set -uo pipefail
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not installed: skipped"; exit 77; }
tmp=$(mktemp -d)
display=
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" XDG_CONFIG_HOME="$tmp/config" SDL_AUDIODRIVER=dummy
if command -v openbox >/dev/null 2>&1; then
  openbox >"$tmp/wm.log" 2>&1 &
  wm=$!
  sleep 0.5
fi
"$@"
