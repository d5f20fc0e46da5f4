#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets, and starts it.
# The game opens its pictures and sounds by bare name, so it runs from the
# built asset folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --parallel 2 --target kestrix kestrix_assets_folder
cd build/release/assets
exec ../kestrix
