#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release
# build (unit tests, the end-to-end checks of the real game under Xvfb, and
# the WebAssembly simulator's traces against the native one's), the Debian
# package made from it (built, installed, started, removed), and the
# sanitizer build. Both builds run even when the first one fails; the exit
# status is non-zero when anything failed. A compiler warning fails the
# build. Each phase prints how long it took, and the run ends with a table
# of them.
#
# The end-to-end checks spend most of their time waiting for a game that
# runs at 60 frames a second, which leaves the processors idle: the
# sanitizer build is compiled meanwhile, niced to the lowest priority. It
# runs in a session of its own (so that an interrupted run takes it down),
# and a kernel that schedules by session (autogroups, as on this kind of
# machine) gives that session an equal share of the processors whatever
# its niceness: beside the release tests it takes about half of them.
# The longest check of all, the whole idle level under the sanitizers
# (soak.idle_level), starts as soon as the programs it runs are built, at
# the same lowest priority, and runs beside everything after it; the
# sanitizer tests run the rest, then wait for it.
set -uo pipefail
cd "$(dirname "$0")/.."

timings=()
# phase NAME COMMAND...: runs COMMAND, records its time; returns its status.
phase() {
  local name=$1 start=$SECONDS result
  shift
  echo "=== $name ==="
  "$@"
  result=$?
  timings+=("$(printf '%-24s %5d s%s' "$name" $((SECONDS - start)) "$( ((result == 0)) || echo '  (failed)')")")
  echo "=== $name: $((SECONDS - start)) s ==="
  return "$result"
}

build() {
  cmake --preset "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON && cmake --build --preset "$1" --parallel 2
}

# The sanitizer build in the background, its output kept for the end (an
# interrupted run takes it down too). First the programs the idle level's
# soak runs, then the soak, started beside the rest of the build.
asan_log=$(mktemp "${TMPDIR:-/tmp}/kestrix-asan-build.XXXXXX")
soak_log=$(mktemp "${TMPDIR:-/tmp}/kestrix-asan-soak.XXXXXX")
soak_done=$soak_log.done  # the soak's status and time, once it has ended
asan_pid=
trap '[[ -n $asan_pid ]] && kill -- -"$asan_pid" 2>/dev/null; rm -f "$asan_log" "$soak_log" "$soak_done"' EXIT
early_soak=soak.idle_level
build_asan_with_early_soak() {
  cmake --preset asan -DCMAKE_COMPILE_WARNING_AS_ERROR=ON &&
    cmake --build --preset asan --parallel 2 --target kestrix-sim kestrix-soak-script kestrix_assets_folder ||
    return 1
  (
    started=$(date +%s)
    result=0
    ctest --preset asan -R "^$early_soak\$" >"$soak_log" 2>&1 || result=$?
    echo "$result $(($(date +%s) - started))" >"$soak_done.part" && mv "$soak_done.part" "$soak_done"
  ) &
  cmake --build --preset asan --parallel 2
}
start_asan_build() {
  setsid nice -n 19 bash -c "$(declare -f build_asan_with_early_soak); early_soak=$early_soak \
    soak_log=$soak_log soak_done=$soak_done build_asan_with_early_soak" >"$asan_log" 2>&1 &
  asan_pid=$!
}
finish_asan_build() {
  local result=0
  wait "$asan_pid" || result=$?
  cat "$asan_log"
  return "$result"
}
# Waits for the early soak (its process group is the build's), prints its
# output and returns its status.
finish_early_soak() {
  until [[ -e $soak_done ]]; do
    if ! kill -0 -- -"$asan_pid" 2>/dev/null; then
      echo "the idle level's soak ended without a status"
      cat "$soak_log"
      return 1
    fi
    sleep 2
  done
  local result took
  read -r result took <"$soak_done"
  cat "$soak_log"
  echo "($early_soak: $took s from its start, beside the rest)"
  return "$result"
}

status=0
phase "dependencies" bash scripts/install-deps.sh || exit 1
if phase "release build" build release; then
  # The WebAssembly build after the release build, whose game files its page
  # packs, and before the release tests, which compare its simulator's
  # traces with the native one's and play its page (under CI they fail when
  # it is missing).
  phase "web build" bash scripts/web.sh || status=1
  start_asan_build
  phase "release tests" ctest --preset release --parallel 2 || status=1
  phase "package" bash tests/package/package_check.sh build/release || status=1
else
  status=1
  start_asan_build
fi
if phase "asan build (rest)" finish_asan_build; then
  # Three at a time: most of them are end-to-end checks that wait on a
  # sanitised game (about a sixth of a processor each), and two at a time left
  # a processor idle for minutes once the soak beside them had ended.
  phase "asan tests" ctest --preset asan --parallel 3 -E "^$early_soak\$" || status=1
  phase "asan soak (rest)" finish_early_soak || status=1
else
  status=1
fi
echo "=== times (whole run: $SECONDS s) ==="
printf '%s\n' "${timings[@]}"
exit "$status"
