#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release
# build (unit tests, the end-to-end checks of the real game under Xvfb, and
# the WebAssembly simulator's traces against the native one's), the Debian
# package made from it (built, installed, started, removed), and the
# sanitizer build. Both builds run even when the first one fails; the exit
# status is non-zero when anything failed. A compiler warning fails the
# build.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh || exit 1

status=0
for preset in release asan; do
  echo "=== $preset build ==="
  if cmake --preset "$preset" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON &&
    cmake --build --preset "$preset" --parallel 2; then
    if [[ $preset == release ]]; then
      # The WebAssembly build after the release build, whose game files its
      # page packs, and before the release tests, which compare its
      # simulator's traces with the native one's and play its page (they
      # skip when it is missing).
      echo "=== web build ==="
      bash scripts/web.sh || { echo "the web build failed"; status=1; }
    fi
    ctest --preset "$preset" --parallel 2 || status=1
    if [[ $preset == release ]]; then
      echo "=== package ==="
      bash tests/package/package_check.sh build/release || status=1
    fi
  else
    echo "the $preset build failed"
    status=1
  fi
done
exit "$status"
