#!/bin/sh
# Prints a digest of a kestrix-sim trace of a seeded key script, so that two
# runs or two builds can be compared without keeping large trace files.
#   trace_digest.sh SIM GENERATOR SEED PASSES EVERY
set -eu
sim=$1
generator=$2
seed=$3
passes=$4
every=$5

script=$(mktemp "${TMPDIR:-/tmp}/kestrix-trace-$seed.XXXXXX")
out=$(mktemp "${TMPDIR:-/tmp}/kestrix-trace-out.XXXXXX")
trap 'rm -f "$script" "$out"' EXIT
"$generator" --seed "$seed" --updates "$passes" --output "$script"
"$sim" --frames "$passes" --trace "$every" --input "$script" > "$out"
# An empty trace would compare equal to another empty one and prove nothing.
grep -q "^frame $passes " "$out" || { echo "trace of $sim has no block for pass $passes" >&2; exit 1; }
sha256sum < "$out" | cut -d' ' -f1
