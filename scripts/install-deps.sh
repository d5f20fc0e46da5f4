#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
#   install-deps.sh          everything
#   install-deps.sh --build  only what configuring and compiling the native
#                            build need (the game runs with these too)
# Only missing packages are installed; the package lists are refreshed once,
# and only when something is missing.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libfontconfig-dev
  libcli11-dev libtomlplusplus-dev libgtest-dev libgmock-dev libbenchmark-dev
  # Compresses a replay's keyframes.
  libzstd-dev
  # The PNG decoder of the headless back end.
  libstb-dev
  # Configuring looks for both: the layout check and the end-to-end checks.
  clang-format-14 python3
)
other_packages=(
  clang libclang-rt-14-dev git
  xvfb xauth xdotool x11-utils
  # A window manager for the end-to-end check of full screen.
  openbox
  gnuplot-nox
  dpkg-dev file desktop-file-utils appstream lintian
  # The WebAssembly build (scripts/web.sh): emscripten, and node to run it
  # and its optimiser (acorn).
  emscripten nodejs node-acorn
  # The browser page's end-to-end check: headless Chromium driven by Selenium.
  chromium chromium-driver python3-selenium
)

case "${1:-}" in
  "") packages=("${build_packages[@]}" "${other_packages[@]}") ;;
  --build) packages=("${build_packages[@]}") ;;
  -h | --help)
    sed -n '2,7s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "install-deps.sh: unknown argument '$1' (try --help)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
