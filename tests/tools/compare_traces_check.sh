#!/usr/bin/env bash
# scripts/compare_traces.sh against stand-in simulators: a run counts only
# when it ends with status 0 and with the last update's block, so two builds
# that fail alike are not "same".
set -uo pipefail
compare=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrix-compare-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets"

# stand_in NAME BODY: a simulator that reads --frames from its arguments and
# then runs BODY, which prints its trace (one line per update) and ends.
stand_in() {
  cat >"$work/$1" <<SIM
#!/bin/sh
frames=0
while [ \$# -gt 0 ]; do
  [ "\$1" = --frames ] && frames=\$2
  shift
done
$2
SIM
  chmod +x "$work/$1"
}
stand_in good 'seq 1 "$frames" | sed "s/.*/frame & next_entity 1 free 0/"'
stand_in other 'seq 1 "$frames" | sed "s/.*/frame & next_entity 2 free 0/"'
stand_in crashes 'seq 1 "$frames" | sed "s/.*/frame & next_entity 1 free 0/"; exit 134'
stand_in cut_off 'seq 1 "$((frames - 1))" | sed "s/.*/frame & next_entity 1 free 0/"'
stand_in silent 'exit 1'

failed=0
# reference, new build, expected status, a word the output must hold
while read -r ref new want word; do
  out=$(bash "$compare" quick "$work/$ref" "$work/$new" "$work/assets" "$work/digests-$ref" 2>&1)
  got=$?
  if [ "$got" = "$want" ] && grep -q -- "$word" <<<"$out"; then
    echo "ok   $ref against $new: status $got, $word"
  else
    echo "FAIL $ref against $new: status $got (wanted $want and \"$word\"):"
    sed 's/^/     /' <<<"$out"
    failed=1
  fi
done <<'CASES'
good good 0 same
good other 1 DIFFERENT
good crashes 1 FAILED
good cut_off 1 FAILED
good silent 1 FAILED
crashes crashes 1 FAILED
silent silent 1 FAILED
good missing 2 not.a.program
CASES
exit $failed
