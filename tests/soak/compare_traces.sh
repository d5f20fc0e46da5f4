#!/bin/sh
# Determinism: the trace of a seeded key script must be byte for byte the
# same in two runs of one binary, or in two builds (release and sanitizer).
#   compare_traces.sh DIGEST_SCRIPT FIRST_SIM SECOND_SIM GENERATOR SEED PASSES EVERY
# Exits 77 (skipped) when SECOND_SIM does not exist, and fails instead
# when CI=true.
set -eu
digest=$1
first=$2
second=$3
shift 3

if [ ! -x "$second" ]; then
  # Under CI both builds are part of the run: a missing one is a fault.
  if [ "${CI:-}" = true ]; then
    echo "no reference build at $second; CI=true, so this fails" >&2
    exit 1
  fi
  echo "no reference build at $second; skipped" >&2
  exit 77
fi
a=$(sh "$digest" "$first" "$@")
b=$(sh "$digest" "$second" "$@")
echo "$first: $a"
echo "$second: $b"
if [ "$a" != "$b" ]; then
  echo "the traces differ; compare them with --trace on both binaries and diff" >&2
  exit 1
fi
