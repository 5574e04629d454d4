# The shared part of the benchmarks that play the real game under Xvfb,
# sourced by them once $xwin and $title are set: a settings file to start
# from, clicks at points of the 640 by 480 picture, the swapping player
# and the CPU time of a process.
# shellcheck shell=bash

# Time on a CPU of all of a process's threads, in nanoseconds (clock ticks
# of /proc/PID/stat are too coarse for a tenth of a per cent).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f", n }'; }

# A settings file with a player and no help, so New Game goes straight to
# the mode choice.
write_hive() {  # folder full-screen(0/1) music-volume(hex)
  mkdir -p "$1/velmora"
  cat >"$1/velmora/user.reg" <<HIVE
; Velmora per-user registry
[Software\\\\Orvane Studios\\\\Velmora]
"Options"=hex:$3,00,00,00,32,00,00,00,00,0$2,00,00
"Player Name"=hex:42,65,6e,63,68,00
HIVE
}

# Where a picture point lands in the window: the picture keeps its shape,
# centred between bars.
to_window() {  # width height x y
  awk -v W="$1" -v H="$2" -v x="$3" -v y="$4" 'BEGIN {
    s = W / 640 < H / 480 ? W / 640 : H / 480
    w = int(640 * s); h = int(480 * s)
    printf "%d %d\n", int((W - w) / 2 + x * s), int((H - h) / 2 + y * s) }'
}

click() {  # size x y
  # shellcheck disable=SC2046,SC2154
  "$xwin" click "$title" $(to_window "${1%x*}" "${1#*x}" "$2" "$3") >/dev/null
}

# Swaps two pieces of the middle row every 0.8 s, until killed.
swapping() {  # size
  local column=2
  for (( ; ; )); do
    click "$1" $((184 + 54 * column + 27)) 196
    click "$1" $((184 + 54 * (column + 1) + 27)) 196
    column=$(((column + 2) % 6))
    sleep 0.8
  done
}
