#!/usr/bin/env bash
# Installs what is missing and builds the WebAssembly build into build/web
# (preset web): kestrix-sim.js and kestrix-sim.wasm, the simulator for node:
#   node --no-experimental-fetch build/web/tools/sim/kestrix-sim.js ARGUMENTS
# It takes the native simulator's arguments and reads and writes the
# machine's files. The release build's tests compare its traces with the
# native simulator's (ctest -L web).
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") ;;
  -h | --help)
    sed -n '2,7s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "web.sh: unknown argument '$1' (try --help)" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh
# emscripten runs its JavaScript tools with node; Debian keeps their modules
# (acorn) here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web --parallel 2
