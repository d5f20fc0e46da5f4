#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release
# build (unit tests, the end-to-end checks of the real game under Xvfb, and
# the WebAssembly simulator's traces against the native one's), the Debian
# package made from it (built, installed, started, removed), and the
# sanitizer build. Both builds run even when the first one fails; the exit
# status is non-zero when anything failed. A compiler warning fails the
# build. Each phase prints how long it took, and the run ends with a table
# of them.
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
  timings+=("$(printf '%-16s %5d s%s' "$name" $((SECONDS - start)) "$( ((result == 0)) || echo '  (failed)')")")
  echo "=== $name: $((SECONDS - start)) s ==="
  return "$result"
}

build() {
  cmake --preset "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON && cmake --build --preset "$1" --parallel 2
}

status=0
phase "dependencies" bash scripts/install-deps.sh || exit 1
for preset in release asan; do
  if phase "$preset build" build "$preset"; then
    if [[ $preset == release ]]; then
      # The WebAssembly build after the release build, whose game files its
      # page packs, and before the release tests, which compare its
      # simulator's traces with the native one's and play its page (they
      # skip when it is missing).
      phase "web build" bash scripts/web.sh || status=1
    fi
    phase "$preset tests" ctest --preset "$preset" --parallel 2 || status=1
    if [[ $preset == release ]]; then
      phase "package" bash tests/package/package_check.sh build/release || status=1
    fi
  else
    status=1
  fi
done
echo "=== times (whole run: $SECONDS s) ==="
printf '%s\n' "${timings[@]}"
exit "$status"
