#!/bin/sh
# Frame pacing of the real game at the start of the level.
#   frame_pacing.sh GAME ASSETS_DIR [SECONDS] [TIMES_FILE] [OUT_PNG]
# Starts GAME (kestrix) on its own Xvfb display with SDL's dummy audio, lets
# it settle until two seconds after its first frames, then measures for SECONDS (default 60): the
# processor time the game took over that stretch (utime + stime from
# /proc/PID/stat) as a share of one core, and from `--frame-times` the
# frame intervals' percentiles, the worst one and the share within
# 16.67 ms +/- 1 ms. With OUT_PNG it also draws a histogram of the
# intervals with gnuplot. The game is ended by SIGINT, as a user would.
# With PAUSED=1 in the environment the game is paused (the P key, through
# xdotool) before the measured stretch, so the figures are those of paused
# frames.
# A benchmark: it reports and never fails on the figures.
set -eu
game=$(readlink -f "$1")
assets=$2
seconds=${3:-60}
times=${4:-}
png=${5:-}
work=$(mktemp -d)
if [ -z "$times" ]; then times=$work/frame_times.txt; fi
xvfb_pid=
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill -INT "$game_pid" 2> /dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display number and writes it to a file descriptor.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=:$(head -n1 "$work/display")

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The game gets a home of its own: its recording, remembered window and
# settings stay in $work, and the user's own (and their recordings, which a
# new session prunes) are never touched.
home=$work/home
mkdir -p "$home"
(cd "$assets" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
  XDG_STATE_HOME=$home/.local/state XDG_CACHE_HOME=$home/.cache \
  DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$game" --frame-times "$times") > "$work/game.log" 2>&1 &
game_pid=$!
# Settles: waits for the first frames, then two seconds more.
for _ in $(seq 300); do
  [ -s "$times" ] && break
  if ! kill -0 "$game_pid" 2> /dev/null; then
    cat "$work/game.log" >&2
    game_pid=
    exit 1
  fi
  sleep 0.1
done
sleep 2
if [ "${PAUSED:-0}" = 1 ]; then
  DISPLAY=$display xdotool mousemove 400 300 key p
  sleep 1
fi
lines_before=$(wc -l < "$times")
ticks_before=$(cpu_ticks "$game_pid")
start=$(date +%s.%N)
sleep "$seconds"
ticks_after=$(cpu_ticks "$game_pid")
end=$(date +%s.%N)
lines_after=$(wc -l < "$times")
kill -INT "$game_pid"
wait "$game_pid" || true
game_pid=

hz=$(getconf CLK_TCK)
echo "processor: $(echo "$ticks_before $ticks_after $hz $start $end" |
  awk '{ cpu = ($2 - $1) / $3; wall = $5 - $4; printf "%.2f s in %.2f s, %.1f%% of one core", cpu, wall, 100 * cpu / wall }')"

# The intervals of the measured stretch only.
sed -n "$((lines_before + 1)),${lines_after}p" "$times" | sort -n > "$work/sorted"
awk '{ v[NR] = $1; if ($1 >= 15667 && $1 <= 17667) within++ }
END {
  if (NR == 0) { print "no frames"; exit }
  printf "frames: %d; intervals (us): p1 %d, p50 %d, p99 %d, p99.9 %d, worst %d\n",
    NR, v[int(NR * 0.01) + 1], v[int(NR * 0.5) + 1], v[int(NR * 0.99)], v[int(NR * 0.999)], v[NR]
  printf "within 16.67 ms +/- 1 ms: %.2f%%; above 25 ms: ", 100 * within / NR
  over = 0; for (i = 1; i <= NR; i++) if (v[i] > 25000) over++
  print over
}' "$work/sorted"

if [ -n "$png" ]; then
  # Bins of 0.1 ms; the count axis is logarithmic so single outliers show.
  awk '{ bin = int($1 / 100); n[bin]++ } END { for (b in n) printf "%.1f %d\n", b / 10, n[b] }' \
    "$work/sorted" | sort -n > "$work/hist"
  gnuplot <<GNUPLOT
set terminal pngcairo size 1200,500 font ",11"
set output "$png"
set title "Real game, start of the level under Xvfb: frame-to-frame intervals (bins of 0.1 ms)"
set xlabel "interval (ms)"
set ylabel "frames"
set logscale y
set yrange [0.8:*]
set grid
set style fill solid 0.8
set boxwidth 0.1
set arrow from 16.667, graph 0 to 16.667, graph 1 nohead dt 2 lc rgb "grey40"
plot "$work/hist" using 1:2 with boxes lc rgb "#3060c0" title "frames"
GNUPLOT
fi
