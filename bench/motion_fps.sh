#!/usr/bin/env bash
# The real game in motion under Xvfb, on one core: the frames it shows a
# second and the share of that core it uses, against their goals, while a
# swap is clicked in every 0.8 s by posted input. Full screen on a
# 3840x2160 and on a 1920x1080 screen, and windowed. The game is pinned to
# one core and the X server to another (the two idlest when it starts;
# MOTION_CPUS="GAME X" to choose), so neither borrows the other's.
# The game marks each frame it shows (VELMORA_MARK_FRAMES=1) with the time
# it worked on it; a frame a second is counted only between the marks of
# the measured seconds, and frames more than MOTION_GAP_MS (100) apart
# belong to separate runs of motion (the board at rest between swaps shows
# nothing new): the rate is that of the runs, which at 60 Hz is 60 when no
# frame came late. Also printed: the median and the slowest 1 % of the
# frames' work against the 16.7 ms of a frame, and the X server's share.
# MOTION_ONLY=REGEX measures only the rows whose name matches;
# MOTION_SHOTS=FOLDER keeps a picture of the window and the marks of each run;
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
  printf "%-30s %12s %6s %16s %14s %8s\n" "" "frames/s" "new/s" "new work ms" "share" "X"
  printf "%-30s %12s %6s %16s %14s %8s\n" "" "(goal)" "" "median  99%" "(goal)" "share"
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

# Prints "frames/s median-ms p99-ms share X-share" of one run.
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
  click "$size" 320 201
  sleep 0.5  # the mode choice opens; Play starts the game it offers
  click "$size" 235 341
  sleep "${MOTION_SETTLE:-12}"  # the deal, its specks and the banner
  swapping "$size" &
  local swapper=$!
  sleep 1
  local before after x_before x_after t0 t1
  t0=$(now_ns); before=$(cpu_ns "$pid"); x_before=$(cpu_ns "${SMOKE_XVFB_PID:-0}")
  if [ -n "${MOTION_PERF:-}" ]; then
    perf record -q -g -p "$pid" -o "$MOTION_PERF/perf-$full-$screen.data" -- sleep "$seconds" 2>/dev/null
  else
    sleep "$seconds"
  fi
  t1=$(now_ns); after=$(cpu_ns "$pid"); x_after=$(cpu_ns "${SMOKE_XVFB_PID:-0}")
  if [ -n "${MOTION_SHOTS:-}" ]; then
    "$xwin" shot "$title" "$MOTION_SHOTS/motion-$full-$screen${VELMORA_PRESENT:+-$VELMORA_PRESENT}.png" >/dev/null
  fi
  kill "$swapper" 2>/dev/null && wait "$swapper" 2>/dev/null
  "$xwin" close "$title" 5 >/dev/null
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The marks of the measured seconds: "time work new waited".
  awk -v t0="$t0" -v t1="$t1" '/^velmora: frame at / && $4 >= t0 && $4 <= t1 { print $4, $6, $8, $10 }' \
    "$home/game.log" >"$home/frames"
  [ -n "${MOTION_SHOTS:-}" ] && cp "$home/frames" "$MOTION_SHOTS/frames-$full-$screen${VELMORA_PRESENT:+-$VELMORA_PRESENT}.txt"
  local rate works
  rate=$(awk -v s="$(((t1 - t0) / 1000000))" '
    { if (NR > 1 && !$4) { frames++; span += ($1 - last) / 1e9 }; last = $1; shown += $3 }
    END { printf "%.1f %.1f", span ? frames / span : 0, shown * 1000 / s }' "$home/frames")
  works=$(awk '$3 { print $2 / 1e6 }' "$home/frames" | sort -n | awk '
    { w[NR] = $1 }
    END { if (!NR) { print "0 0"; exit }; i = int(NR * 0.99 + 0.999); if (i > NR) i = NR
          printf "%.2f %.2f", w[int((NR + 1) / 2)], w[i] }')
  awk -v r="$rate" -v w="$works" -v cpu=$((after - before)) -v xcpu=$((x_after - x_before)) \
    -v s="$(((t1 - t0) / 1000000))" 'BEGIN {
    printf "%s %s %.2f %.2f\n", r, w, 100 * cpu / 1e6 / s, 100 * xcpu / 1e6 / s }'
  rm -rf "$home"
}

status=0
for full in 1 0; do
  [ "$full" = 0 ] && [ "$screen" != 1920x1080 ] && continue  # a window is the same on both
  name="motion, windowed"
  goal=3
  if [ "$full" = 1 ]; then name="motion, full screen $screen"; goal=8; fi
  [ -n "${MOTION_ONLY:-}" ] && ! [[ $name =~ $MOTION_ONLY ]] && continue
  result=$(measure "$full") || { echo "$result"; exit 1; }
  read -r fps shown median p99 share xshare <<<"$result"
  awk -v n="$name" -v f="$fps" -v d="$shown" -v m="$median" -v p="$p99" -v s="$share" -v g="$goal" \
    -v x="$xshare" 'BEGIN {
    printf "%-30s %7.1f (60) %6.1f %9.2f %6.2f %7.2f%% (%g%%) %7.2f%%%s\n", n, f, d, m, p, s, g, x,
      (f >= 59 && s <= g ? "" : "  MISSED") }'
done
exit "$status"
