#!/bin/sh
# Plots live entities and time per pass across the whole idle level.
#   plot_performance.sh SIM ASSETS_DIR [OUT_PNG] [CSV]
# Runs SIM (kestrix-sim) with no input for the level's 240 000 passes,
# writing each pass's figures to CSV (default: a temporary file), then draws
# OUT_PNG (default docs/performance.png) with gnuplot: per block of 600
# passes (10 seconds of play) the live entities at its end, the mean and the
# largest time of a pass. On a shared machine the largest is mostly the time
# the process was preempted; the mean is the figure to follow.
set -eu
sim=$(readlink -f "$1")
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
out=${3:-$here/../docs/performance.png}
csv=${4:-}
if [ -z "$csv" ]; then
  csv=$(mktemp)
  trap 'rm -f "$csv" "$csv.blocks"' EXIT
fi

if [ ! -s "$csv" ]; then
  (cd "$assets" && "$sim" --timing --timing-csv "$csv" > /dev/null)
fi

awk -F, 'NR > 1 {
  block = int(($1 - 1) / 600)
  sum[block] += $3; n[block]++
  if ($3 > top[block]) top[block] = $3
  live[block] = $2
}
END {
  for (b = 0; b in n; b++) printf "%d %d %.4f %.4f\n", (b + 1) * 600, live[b], sum[b] / n[b] / 1000, top[b] / 1000
}' "$csv" > "$csv.blocks"

gnuplot <<GNUPLOT
set terminal pngcairo size 1200,650 font ",11"
set output "$out"
set title "Idle level: live entities and time per pass (blocks of 600 passes)"
set xlabel "pass (60 a second)"
set ylabel "live entities"
set y2label "milliseconds per pass (log scale)"
set logscale y2
set ytics nomirror
set y2tics
set key top left
set grid
plot "$csv.blocks" using 1:2 axes x1y1 with lines lw 2 title "live entities at block end", \
     "" using 1:3 axes x1y2 with lines title "mean pass (ms)", \
     "" using 1:4 axes x1y2 with lines title "largest pass (ms)"
GNUPLOT
echo "wrote $out"
