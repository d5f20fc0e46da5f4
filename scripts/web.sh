#!/usr/bin/env bash
# Installs what is missing and builds the WebAssembly build into build/web
# (preset web): the game's page (index.html, kestrix.js, kestrix.wasm and
# kestrix.data, the game's files, made by the release build's
# kestrix-assets, built first when missing; bench.html, its frame-time
# benchmark), and kestrix-sim for node:
#   node --no-experimental-fetch build/web/tools/sim/kestrix-sim.js ARGUMENTS
# which takes the native simulator's arguments and reads and writes the
# machine's files. The release build's tests compare its traces with the
# native simulator's and play the page in headless Chromium (ctest -L web).
# With --serve it then serves the page on http://127.0.0.1:8000/ (PORT
# sets another port) until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
case "${1:-}" in
  "") ;;
  --serve) serve=true ;;
  -h | --help)
    sed -n '2,13s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "web.sh: unknown argument '$1' (try --help)" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh
# The page packs the game's files, which only the native build can write.
if [[ ! -e build/release/assets/.stamp ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --parallel 2 --target kestrix_assets_folder
fi
# emscripten runs its JavaScript tools with node; Debian keeps their modules
# (acorn) here. (The web presets set this too, and run emscripten's Python
# scripts, started once for every file compiled, with Debian's Python: a
# python3 found first on the PATH, such as a version manager's shim, can be
# much slower to start.)
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web --parallel 2

if $serve; then
  port=${PORT:-8000}
  echo "Kestrix: http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi
