#!/usr/bin/env bash
# Runs a command on a private virtual X display (1280 by 720, so full screen
# shows letterbox bars; SMOKE_SCREEN=WxHxDEPTH for another) with a window
# manager when one is installed and SMOKE_NO_WM is not 1. SMOKE_XVFB_CPUS
# pins the X server to those cores (taskset's list); the command finds the
# server's process id in SMOKE_XVFB_PID.
# Exits 77 (skipped) without Xvfb.
set -uo pipefail
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not installed: skipped"; exit 77; }
tmp=$(mktemp -d)
# Xvfb picks a free display itself, so tests can run side by side.
# SMOKE_XVFB_ARGS: more of Xvfb's options (say, "-extension MIT-SHM" for a
# display without shared memory).
pin=()
[ -n "${SMOKE_XVFB_CPUS:-}" ] && pin=(taskset -c "$SMOKE_XVFB_CPUS")
# shellcheck disable=SC2086
"${pin[@]}" Xvfb -displayfd 3 -screen 0 "${SMOKE_SCREEN:-1280x720x24}" -nolisten tcp ${SMOKE_XVFB_ARGS:-} 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
# The number is complete once its line ends; Xvfb may take long on a loaded machine.
for _ in $(seq 600); do [ "$(wc -l <"$tmp/display")" -ge 1 ] && break; sleep 0.05; done
display=$(head -n1 "$tmp/display")
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
export SMOKE_XVFB_PID=$xvfb DISPLAY=":$display" XDG_CONFIG_HOME="$tmp/config" SDL_AUDIODRIVER=dummy
# The checks compare with the English pictures, whatever the desktop's language.
export LC_ALL=C.UTF-8
unset LANGUAGE
# SMOKE_NO_WM=1: a bare X session, as a kiosk has.
if [ "${SMOKE_NO_WM:-0}" != 1 ] && command -v openbox >/dev/null 2>&1; then
  openbox >"$tmp/wm.log" 2>&1 &
  wm=$!
  sleep 0.5
fi
"$@"
