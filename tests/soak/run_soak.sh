#!/bin/sh
# One soak run: kestrix-sim with every store check on, either with no input
# (the idle level) or with a seeded random key script.
#   run_soak.sh SIM GENERATOR PASSES [SEED]
# Runs in the current directory, which must be the asset folder.
set -eu
sim=$1
generator=$2
passes=$3
seed=${4:-}

if [ -z "$seed" ]; then
  exec "$sim" --check --timing --frames "$passes" > /dev/null
fi

script=$(mktemp "${TMPDIR:-/tmp}/kestrix-soak-$seed.XXXXXX")
trap 'rm -f "$script"' EXIT
"$generator" --seed "$seed" --updates "$passes" --output "$script"
# The game writes a line per wave on stdout; only the checker's verdict on
# stderr and the exit status matter here.
status=0
"$sim" --check --timing --frames "$passes" --input "$script" > /dev/null || status=$?
if [ "$status" -ne 0 ]; then
  echo "soak with seed $seed failed (status $status); reproduce with:" >&2
  echo "  $generator --seed $seed --updates $passes --output keys.txt" >&2
  echo "  $sim --check --frames $passes --input keys.txt" >&2
fi
exit "$status"
