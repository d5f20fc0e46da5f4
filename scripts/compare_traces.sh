#!/usr/bin/env bash
# Checks that a build of kestrix-sim still plays the level exactly as a
# reference build does: the --trace output of each run below must be byte for
# byte the same. Traces run to gigabytes, so they are compared by SHA-256
# digest and never written to disk; the reference digests are kept in
# DIGEST_DIR, keyed by the reference binary, so the reference runs only once.
# A run counts only when the simulator ends with status 0 and its trace ends
# with the last update's block: two runs that fail alike (a missing program,
# a crash, a cut-off trace) would otherwise have the same digest.
#   compare_traces.sh REFERENCE_SIM NEW_SIM ASSETS_DIR [DIGEST_DIR]
# With a `quick` first argument only the two 20 000-pass runs are made.
[ -n "${BASH_VERSION:-}" ] || exec bash "$0" "$@"
set -euo pipefail
runs="idle20k moves20k idle240k"
if [ "${1:-}" = quick ]; then
  runs="idle20k moves20k"
  shift
fi
if [ $# -lt 3 ]; then
  echo "usage: compare_traces.sh [quick] REFERENCE_SIM NEW_SIM ASSETS_DIR [DIGEST_DIR]" >&2
  exit 2
fi
for program in "$1" "$2"; do
  [ -f "$program" ] && [ -x "$program" ] || { echo "compare_traces.sh: [$program] is not a program" >&2; exit 2; }
done
[ -d "$3" ] || { echo "compare_traces.sh: [$3] is not a folder" >&2; exit 2; }
ref=$(readlink -f "$1")
new=$(readlink -f "$2")
assets=$(readlink -f "$3")
here=$(cd "$(dirname "$0")" && pwd)
keys="$here/traces/moves_and_fires.keys"
digests=${4:-${TMPDIR:-/tmp}/kestrix-trace-digests}
mkdir -p "$digests"
ref_id=$(sha256sum "$ref" | cut -c1-16)
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrix-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

arguments() {
  case $1 in
    idle20k) echo "--frames 20000 --trace 1" ;;
    moves20k) echo "--frames 20000 --trace 1 --input $keys" ;;
    idle240k) echo "--frames 240000 --trace 1000" ;;
  esac
}
last_update() {
  case $1 in
    idle20k | moves20k) echo 20000 ;;
    idle240k) echo 240000 ;;
  esac
}

# digest SIM RUN: the trace's digest; fails (saying why) when the simulator
# fails or its trace lacks the last update's block. The trace goes through a
# pipe to the digest and to a count of that block, never to disk.
digest() {
  local counter blocks
  rm -f "$work/trace"
  mkfifo "$work/trace"
  grep -c "^frame $(last_update "$2") " <"$work/trace" >"$work/blocks" &
  counter=$!
  # shellcheck disable=SC2046
  if ! (cd "$assets" && "$1" $(arguments "$2")) | tee "$work/trace" | sha256sum | cut -d' ' -f1 >"$work/sum"; then
    wait "$counter" || true
    echo "$1 failed in $2" >&2
    return 1
  fi
  wait "$counter" || true  # grep -c ends with status 1 when it counts none
  blocks=$(cat "$work/blocks")
  if [ "$blocks" != 1 ]; then
    echo "$1's trace of $2 has no block for its last update" >&2
    return 1
  fi
  cat "$work/sum"
}

status=0
for run in $runs; do
  cached="$digests/$ref_id.$run"
  if [ ! -s "$cached" ]; then
    if digest "$ref" "$run" >"$cached.tmp"; then
      mv "$cached.tmp" "$cached"
    else
      rm -f "$cached.tmp"
      echo "FAILED    $run  (the reference)"
      status=1
      continue
    fi
  fi
  want=$(cat "$cached")
  if ! got=$(digest "$new" "$run"); then
    echo "FAILED    $run  (the new build)"
    status=1
  elif [ "$want" = "$got" ]; then
    echo "same      $run  $got"
  else
    echo "DIFFERENT $run  reference $want, new $got"
    status=1
  fi
done
exit $status
