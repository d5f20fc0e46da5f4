#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets, and starts it
# from the folder this script is run in;
# the game finds the built asset folder beside itself. Options are passed
# on to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

(
  cd "$root"
  bash scripts/install-deps.sh --build
  cmake --preset release
  cmake --build --preset release --parallel 2 --target kestrix kestrix_assets_folder
)
exec "$root/build/release/kestrix" "$@"
