#!/bin/sh
# Checks that a build of kestrix-sim still plays the level exactly as a
# reference build does: the --trace output of each run below must be byte for
# byte the same. Traces run to gigabytes, so they are compared by SHA-256
# digest and never written to disk; the reference digests are kept in
# DIGEST_DIR, keyed by the reference binary, so the reference runs only once.
#   compare_traces.sh REFERENCE_SIM NEW_SIM ASSETS_DIR [DIGEST_DIR]
# With a `quick` first argument only the two 20 000-pass runs are made.
set -eu
runs="idle20k moves20k idle240k"
if [ "${1:-}" = quick ]; then
  runs="idle20k moves20k"
  shift
fi
ref=$(readlink -f "$1")
new=$(readlink -f "$2")
assets=$(readlink -f "$3")
here=$(cd "$(dirname "$0")" && pwd)
keys="$here/traces/moves_and_fires.keys"
digests=${4:-${TMPDIR:-/tmp}/kestrix-trace-digests}
mkdir -p "$digests"
ref_id=$(sha256sum "$ref" | cut -c1-16)

arguments() {
  case $1 in
    idle20k) echo "--frames 20000 --trace 1" ;;
    moves20k) echo "--frames 20000 --trace 1 --input $keys" ;;
    idle240k) echo "--frames 240000 --trace 1000" ;;
  esac
}

digest() {  # SIM RUN
  # shellcheck disable=SC2046
  (cd "$assets" && "$1" $(arguments "$2") | sha256sum | cut -d' ' -f1)
}

status=0
for run in $runs; do
  cached="$digests/$ref_id.$run"
  if [ ! -s "$cached" ]; then
    digest "$ref" "$run" > "$cached.tmp" && mv "$cached.tmp" "$cached"
  fi
  want=$(cat "$cached")
  got=$(digest "$new" "$run")
  if [ "$want" = "$got" ]; then
    echo "same      $run  $got"
  else
    echo "DIFFERENT $run  reference $want, new $got"
    status=1
  fi
done
exit $status
