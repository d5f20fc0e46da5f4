#!/bin/sh
# The WebAssembly kestrix-sim must play every kept key script exactly as the
# native one does: the same standard output (the trace, compared by digest),
# the same standard error and the same exit status. Two runs that fail alike
# prove nothing, so each native run must also end with status 0 (the fuzz
# corpus's malformed inputs: refused with status 2) and its trace with the
# block of its last traced pass.
#   same_traces.sh NATIVE_SIM WASM_SIM kept SCRIPT...
#       each script for as many passes as it has updates, traced every 5th
#   same_traces.sh NATIVE_SIM WASM_SIM soak GENERATOR PASSES EVERY SEED...
#       the soak generator's script of each seed
#   same_traces.sh NATIVE_SIM WASM_SIM fuzz SCRIPT_TOOL KEY_SCRIPT_CORPUS SIM_CORPUS
#       every corpus input for 400 passes, checked and traced on every pass,
#       as the fuzz targets play them (SCRIPT_TOOL turns a sim input into
#       its key script)
#   same_traces.sh NATIVE_PROGRAM WASM_PROGRAM run [ARGUMENT...]
#       any other program built both ways, run once with the arguments
# Runs in the asset folder. WASM_SIM is kestrix-sim.js, run by node; exits
# 77 (skipped) when it has not been built (scripts/web.sh builds it), and
# fails instead when CI=true. The
# native program runs once per run; the WebAssembly one runs all of a set's
# runs in one node process (sim_runs.js), a new instance for each.
set -eu
native=$1
wasm=$2
set_name=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
tab=$(printf '\t')

if [ ! -f "$wasm" ]; then
  # Under CI the build is part of the run: a missing one is a fault, not a skip.
  if [ "${CI:-}" = true ]; then
    echo "no WebAssembly build at $wasm (bash scripts/web.sh builds it); CI=true, so this fails" >&2
    exit 1
  fi
  echo "no WebAssembly build at $wasm (bash scripts/web.sh builds it); skipped" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrix-web-traces.XXXXXX")
trap 'rm -rf "$work"' EXIT
runs=0
: > "$work/runs"
: > "$work/labels"
: > "$work/native"

mkfifo "$work/pipe"
failed=0

# Prints the digests of a run's output and error output, and its exit
# status; keeps the output's last "frame" line in $work/last.
outcome() {  # COMMAND...
  grep "^frame " "$work/pipe" | tail -n 1 > "$work/last" &
  {
    code=0
    "$@" 2> "$work/err" || code=$?
    echo "$code" > "$work/status"
  } | tee "$work/pipe" | sha256sum | cut -c1-64 > "$work/out"
  wait
  echo "out $(cat "$work/out") err $(sha256sum < "$work/err" | cut -c1-64) status $(cat "$work/status")"
}

# Runs the native program now and keeps the run for the WebAssembly side.
# The run must end with status 0 (or, where refusals=yes, be refused with
# status 2 and a reason) and, when it was traced every EVERY passes of
# PASSES, its trace must end with the block of the last traced pass.
refusals=no
compare() {  # WHAT PASSES|- EVERY|- ARGUMENTS...
  what=$1
  run_passes=$2
  run_every=$3
  shift 3
  outcome "$native" "$@" >> "$work/native"
  code=$(cat "$work/status")
  if [ "$code" = 2 ] && [ "$refusals" = yes ] && [ -s "$work/err" ]; then
    :
  elif [ "$code" != 0 ]; then
    echo "FAILED $what: the native run ended with status $code: $(head -c 300 "$work/err")" >&2
    failed=1
  elif [ "$run_passes" != - ] && [ "$run_passes" -ge "$run_every" ]; then
    last_block=$((run_passes - run_passes % run_every))
    if ! grep -q "^frame $last_block " "$work/last"; then
      echo "FAILED $what: the native trace does not end with the block of pass $last_block" \
        "(its last: $(cut -c1-60 "$work/last"))" >&2
      failed=1
    fi
  fi
  echo "$what" >> "$work/labels"
  (IFS=$tab && printf '%s\n' "$*") >> "$work/runs"
  runs=$((runs + 1))
}

case $set_name in
  kept)
    for script in "$@"; do
      last=$(awk 'NF && $1 ~ /^[0-9]+$/ { n = $1 } END { print n + 1 }' "$script")
      compare "$(basename "$script")" "$last" 5 --frames "$last" --trace 5 --input "$script"
    done
    ;;
  soak)
    generator=$1
    passes=$2
    every=$3
    shift 3
    for seed in "$@"; do
      "$generator" --seed "$seed" --updates "$passes" --output "$work/soak-$seed.keys"
      compare "soak seed $seed" "$passes" "$every" --frames "$passes" --trace "$every" --input "$work/soak-$seed.keys"
    done
    ;;
  fuzz)
    # Malformed inputs are among them: refused alike on both sides.
    refusals=yes
    tool=$1
    for input in "$2"/*; do
      compare "fuzz input $input" 400 1 --frames 400 --trace 1 --check --input "$input"
    done
    for input in "$3"/*; do
      "$tool" "$input" > "$work/$(basename "$input").keys"
      compare "fuzz input $input" 400 1 --frames 400 --trace 1 --check --input "$work/$(basename "$input").keys"
    done
    ;;
  run)
    compare "$(basename "$native")" - - "$@"
    ;;
  *)
    echo "same_traces.sh: unknown set '$set_name'" >&2
    exit 2
    ;;
esac
[ "$runs" -gt 0 ] || { echo "nothing was compared" >&2; exit 1; }
node --no-experimental-fetch "$here/sim_runs.js" "$wasm" "$work/runs" > "$work/wasm" ||
  { echo "the WebAssembly runs did not complete" >&2; exit 1; }
paste "$work/labels" "$work/native" "$work/wasm" > "$work/table"
status=$failed
awk -F "$tab" '
  FILENAME == ARGV[1] { gsub(FS, " "); arguments[FNR] = $0; next }
  $2 != $3 {
    printf "DIFFERENT %s: native %s, wasm %s\n  arguments: %s\n", $1, $2, $3, arguments[FNR] > "/dev/stderr"
    different = 1
  }
  END { exit different }' "$work/runs" "$work/table" || status=1
echo "$runs runs compared"
exit $status
