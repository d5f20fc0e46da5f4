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
# sanitizer build is compiled meanwhile, at the lowest priority, so it only
# takes the time the checks leave over and never slows the game they time.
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
# interrupted run takes it down too).
asan_log=$(mktemp "${TMPDIR:-/tmp}/kestrix-asan-build.XXXXXX")
asan_pid=
trap '[[ -n $asan_pid ]] && kill -- -"$asan_pid" 2>/dev/null; rm -f "$asan_log"' EXIT
start_asan_build() {
  setsid nice -n 19 bash -c "$(declare -f build); build asan" >"$asan_log" 2>&1 &
  asan_pid=$!
}
finish_asan_build() {
  local result=0
  wait "$asan_pid" || result=$?
  asan_pid=
  cat "$asan_log"
  return "$result"
}

status=0
phase "dependencies" bash scripts/install-deps.sh || exit 1
if phase "release build" build release; then
  # The WebAssembly build after the release build, whose game files its page
  # packs, and before the release tests, which compare its simulator's
  # traces with the native one's and play its page (they skip when it is
  # missing).
  phase "web build" bash scripts/web.sh || status=1
  start_asan_build
  phase "release tests" ctest --preset release --parallel 2 || status=1
  phase "package" bash tests/package/package_check.sh build/release || status=1
else
  status=1
  start_asan_build
fi
if phase "asan build (rest)" finish_asan_build; then
  phase "asan tests" ctest --preset asan --parallel 2 || status=1
else
  status=1
fi
echo "=== times (whole run: $SECONDS s) ==="
printf '%s\n' "${timings[@]}"
exit "$status"
