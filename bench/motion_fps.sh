#!/usr/bin/env bash
# The real game in motion under Xvfb, on one core: the frames it shows a
# second and the share of that core it uses, against their goals, while a
# swap is clicked in every 0.8 s by posted input ("motion"), and while a
# new board's pieces all fall in at once ("deal", DEAL_SECONDS from half a
# second after Play: the dearest frames a game has; no share goal). Full
# screen on a 3840x2160 and on a 1920x1080 screen, and windowed. The game
# is pinned to one core and the X server to another (the two idlest when
# it starts; MOTION_CPUS="GAME X" to choose), so neither borrows the other's.
# The game marks each frame it presents (VELMORA_MARK_FRAMES=1), repeated
# or new, with the time it worked on it. Frames a second: the presented
# frames over the time between them, leaving out the gaps in which the game
# waited for input while its picture stood still (between swaps); 60 when
# no frame came late. Late: the frames shown more than 25 ms after the last
# (a wait between them aside). New/s: the frames that changed the window.
# Also printed: the median and the slowest 1 % of the new frames' work
# (a frame has 16.7 ms), and the X server's share of its core.
# MOTION_ONLY=REGEX measures only the rows whose name matches;
# MOTION_SHOTS=FOLDER keeps a picture of the window and the log of each run;
# MOTION_PERF=FOLDER records a profile of each measured run there;
# MOTION_SECONDS (6) the measured time; VELMORA_PRESENT is passed on.
# Usage: motion_fps.sh GAME XWIN WITH_DISPLAY   (exits 77 without Xvfb)
set -uo pipefail
game=$1 xwin=$2 with_display=$3
seconds=${MOTION_SECONDS:-6}
title="Velmora v1.03"
command -v taskset >/dev/null 2>&1 || { echo "taskset not installed: skipped"; exit 77; }

# The two idlest cores this process may use, over half a second.
idlest_cpus() {
  local allowed
  allowed=$(taskset -cp $$ | sed 's/.*: //')
  { grep '^cpu[0-9]' /proc/stat; sleep 0.5; grep '^cpu[0-9]' /proc/stat; } | awk -v allowed="$allowed" '
    BEGIN {
      n = split(allowed, parts, ",")
      for (i = 1; i <= n; i++) {
        if (split(parts[i], r, "-") == 2) { for (c = r[1]; c <= r[2]; c++) ok[c] = 1 }
        else ok[parts[i]] = 1
      }
    }
    { c = substr($1, 4); idle = $5 + $6; total = 0; for (i = 2; i <= NF; i++) total += $i
      if (c in t0) { busy[c] = (total - t0[c]) - (idle - i0[c]) } else { t0[c] = total; i0[c] = idle } }
    END { for (c in busy) if (c in ok) print busy[c], c }' | sort -n | head -2 | awk '{ printf "%s ", $2 }'
}

if [ -z "${MOTION_INNER:-}" ]; then
  read -r game_cpu x_cpu <<<"${MOTION_CPUS:-$(idlest_cpus)}"
  [ -n "$x_cpu" ] || x_cpu=$game_cpu
  printf "In motion on one core (%s s each; game on core %s, X on core %s), load %s\n" \
    "$seconds" "$game_cpu" "$x_cpu" "$(head -c 14 /proc/loadavg)"
  printf "%-30s %12s %4s %6s %16s %14s %8s\n" "" "frames/s" "late" "new/s" "new work ms" "share" "X"
  printf "%-30s %12s %4s %6s %16s %14s %8s\n" "" "(goal)" "" "" "median  99%" "(goal)" "share"
  status=0
  for screen in 3840x2160 1920x1080; do
    MOTION_INNER=$screen MOTION_GAME_CPU=$game_cpu SMOKE_XVFB_CPUS=$x_cpu \
      SMOKE_SCREEN=${screen}x24 "$with_display" "$0" "$@"
    rc=$?
    [ "$rc" = 77 ] && exit 77
    [ "$rc" != 0 ] && status=$rc
  done
  exit "$status"
fi
screen=$MOTION_INNER

. "$(dirname "$0")/game_play.sh"
now_ns() { date +%s%N; }

# The figures of the marks between T0 and T1 (nanoseconds), with the CPU
# time the game and the X server had meanwhile: "frames/s late new/s median-ms
# p99-ms share X-share", late being the frames shown more than 25 ms after
# the last (a wait for input between them aside).
figures() {  # log t0 t1 game-cpu-ns x-cpu-ns
  local ms=$((($3 - $2) / 1000000))
  # The marks of the measured seconds: "time work new waited".
  awk -v t0="$2" -v t1="$3" '/^velmora: frame at / && $4 >= t0 && $4 <= t1 { print $4, $6, $8, $10 }' \
    "$1" >"$1.frames"
  local rate works
  # Late: more than one and a half frames after the last.
  rate=$(awk -v s="$ms" '
    { if (NR > 1 && !$4) { frames++; span += ($1 - last) / 1e9; late += ($1 - last > 25e6) }
      last = $1; shown += $3 }
    END { printf "%.1f %d %.1f", span ? frames / span : 0, late, shown * 1000 / s }' "$1.frames")
  works=$(awk '$3 { print $2 / 1e6 }' "$1.frames" | sort -n | awk '
    { w[NR] = $1 }
    END { if (!NR) { print "0 0"; exit }; i = int(NR * 0.99 + 0.999); if (i > NR) i = NR
          printf "%.2f %.2f", w[int((NR + 1) / 2)], w[i] }')
  awk -v r="$rate" -v w="$works" -v cpu="$4" -v xcpu="$5" -v s="$ms" 'BEGIN {
    printf "%s %s %.2f %.2f\n", r, w, 100 * cpu / 1e6 / s, 100 * xcpu / 1e6 / s }'
}

# Prints the figures of one run: the deal (every piece falls in at once,
# DEAL_SECONDS from half a second after Play) and then the swaps.
measure() {  # full-screen(0/1)
  local full=$1 home
  home=$(mktemp -d)
  write_hive "$home" "$full" 00  # music off: the drawing is what is measured
  XDG_CONFIG_HOME=$home VELMORA_MARK_FRAMES=1 taskset -c "$MOTION_GAME_CPU" "$game" \
    >/dev/null 2>"$home/game.log" &
  local pid=$!
  local geometry
  if ! geometry=$("$xwin" wait "$title" 20); then
    echo "the window did not show"; cat "$home/game.log"; kill "$pid"; return 1
  fi
  sleep 2  # the full-screen switch
  geometry=$("$xwin" wait "$title" 5)
  local size=${geometry%%+*}
  local xvfb=${SMOKE_XVFB_PID:-0}
  click "$size" 320 201
  sleep 0.5  # the mode choice opens; Play starts the game it offers
  click "$size" 235 341
  sleep 0.5
  local d0 d1 dc0 dc1 dx0 dx1
  d0=$(now_ns); dc0=$(cpu_ns "$pid"); dx0=$(cpu_ns "$xvfb")
  sleep "${DEAL_SECONDS:-4}"
  d1=$(now_ns); dc1=$(cpu_ns "$pid"); dx1=$(cpu_ns "$xvfb")
  sleep "${MOTION_SETTLE:-8}"  # the rest of the deal, its specks and the banner
  swapping "$size" &
  local swapper=$!
  sleep 1
  local before after x_before x_after t0 t1
  t0=$(now_ns); before=$(cpu_ns "$pid"); x_before=$(cpu_ns "$xvfb")
  if [ -n "${MOTION_PERF:-}" ]; then
    perf record -q -g -p "$pid" -o "$MOTION_PERF/perf-$full-$screen.data" -- sleep "$seconds" 2>/dev/null
  else
    sleep "$seconds"
  fi
  t1=$(now_ns); after=$(cpu_ns "$pid"); x_after=$(cpu_ns "$xvfb")
  local kept=${MOTION_SHOTS:-}/$full-$screen${VELMORA_PRESENT:+-$VELMORA_PRESENT}
  [ -n "${MOTION_SHOTS:-}" ] && "$xwin" shot "$title" "$kept.png" >/dev/null
  kill "$swapper" 2>/dev/null && wait "$swapper" 2>/dev/null
  "$xwin" close "$title" 5 >/dev/null
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ -n "${MOTION_SHOTS:-}" ] && cp "$home/game.log" "$kept.log"
  figures "$home/game.log" "$d0" "$d1" $((dc1 - dc0)) $((dx1 - dx0))
  figures "$home/game.log" "$t0" "$t1" $((after - before)) $((x_after - x_before))
  rm -rf "$home"
}

# row NAME SHARE-GOAL FIGURES...: one line of the table; no share goal: "-".
row() {
  local name=$1 goal=$2 fps=$3 late=$4 shown=$5 median=$6 p99=$7 share=$8 xshare=$9
  awk -v n="$name" -v f="$fps" -v l="$late" -v d="$shown" -v m="$median" -v p="$p99" -v s="$share" \
    -v g="$goal" -v x="$xshare" 'BEGIN {
    printf "%-30s %7.1f (60) %4d %6.1f %9.2f %6.2f %7.2f%% (%s) %7.2f%%%s\n", n, f, l, d, m, p, s,
      g == "-" ? "-" : g "%", x, (f >= 59 && (g == "-" || s <= g) ? "" : "  MISSED") }'
}

status=0
for full in 1 0; do
  [ "$full" = 0 ] && [ "$screen" != 1920x1080 ] && continue  # a window is the same on both
  mode=windowed
  goal=3
  if [ "$full" = 1 ]; then mode="full screen $screen"; goal=8; fi
  [ -n "${MOTION_ONLY:-}" ] && ! [[ "motion, $mode" =~ $MOTION_ONLY ]] && continue
  result=$(measure "$full") || { echo "$result"; exit 1; }
  # shellcheck disable=SC2046
  row "deal, $mode" - $(sed -n 1p <<<"$result")
  # shellcheck disable=SC2046
  row "motion, $mode" "$goal" $(sed -n 2p <<<"$result")
done
exit "$status"
