#!/bin/sh
# The long soak: many seeded random key scripts through kestrix-sim with
# every store check on, two at a time. Meant for a sanitizer build:
#   tools/soak/long_soak.sh build/asan            # seeds 1 to 100
#   tools/soak/long_soak.sh build/asan 101 200    # another hundred
# Each run's output goes to BUILD/soak-logs/seed-N.log; the seeds that
# failed are listed at the end, and the exit status is 1 if any did.
set -eu
build=$(cd "${1:?usage: long_soak.sh BUILD_DIR [FIRST_SEED LAST_SEED [PASSES]]}" && pwd)
first=${2:-1}
last=${3:-100}
passes=${4:-30000}
here=$(cd "$(dirname "$0")" && pwd)
runner=$here/../../tests/soak/run_soak.sh
sim=$build/tools/sim/kestrix-sim
generator=$build/tools/soak/kestrix-soak-script
logs=$build/soak-logs
for program in "$sim" "$generator"; do
  [ -x "$program" ] || { echo "missing $program: build the project in $build first" >&2; exit 2; }
done
mkdir -p "$logs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build/assets"
seq "$first" "$last" | xargs -P 2 -I '{}' sh -c '
  if sh "$0" "$1" "$2" "$3" {} > "$4/seed-{}.log" 2>&1; then
    echo "seed {}: ok"
  else
    echo "seed {}: FAILED (see $4/seed-{}.log)"
  fi' "$runner" "$sim" "$generator" "$passes" "$logs" | tee "$logs/summary.txt"
if grep -q FAILED "$logs/summary.txt"; then
  echo "failed seeds:"; grep FAILED "$logs/summary.txt" | sort -n -k2
  exit 1
fi
echo "all $(wc -l < "$logs/summary.txt") scripts passed"
