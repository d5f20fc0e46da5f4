#!/usr/bin/env bash
# The Debian package as a player gets it: built by CPack from a release
# build, checked by lintian, the desktop entry and metainfo validated,
# installed with apt-get, the installed game started from an empty folder
# under Xvfb, and the package removed again (also when a step fails).
# Usage: package_check.sh BUILD_DIR   (root, or sudo, is needed to install)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: package_check.sh BUILD_DIR}" && pwd)
out="$build/tests/package"
mkdir -p "$out"

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

status=0
step() { echo "--- $*"; }
fail() { echo "FAIL $*"; status=1; }

step "building the package"
rm -f "$build"/kestrix_*.deb
(cd "$build" && cpack -G DEB >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; echo "FAIL cpack"; exit 1; }
deb=$(ls "$build"/kestrix_*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || { echo "FAIL no package was written"; exit 1; }
echo "package: $deb"
dpkg-deb -f "$deb" Depends

step "lintian"
lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1
cat "$out/lintian.txt"
if grep -q '^E: ' "$out/lintian.txt"; then fail "lintian reports errors"; fi

step "desktop entry and metainfo"
contents="$out/contents"
rm -rf "$contents" && dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"

if dpkg-query -W -f='${Status}' kestrix 2>/dev/null | grep -q "install ok installed"; then
  echo "FAIL kestrix is installed already; not touching it"
  exit 1
fi
step "installing"
remove() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kestrix >/dev/null; }
trap remove EXIT
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$out/install.log" 2>&1 || { cat "$out/install.log"; echo "FAIL apt-get install"; exit 1; }

step "the installed game"
# The programs get a home of their own: nothing of the real user's is touched.
home="$out/home"
rm -rf "$home" && mkdir -p "$home"
private=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.local/state"
  XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache")
# Debian keeps games in /usr/games.
"${private[@]}" /usr/games/kestrix --version || fail "/usr/games/kestrix --version"
"${private[@]}" /usr/games/kestrix-sim --help >/dev/null || fail "/usr/games/kestrix-sim --help"
python3 "$here/installed_check.py" --game /usr/games/kestrix --data /usr/share/kestrix --out "$out/run" \
  || fail "the installed game"

step "removing"
trap - EXIT
remove || fail "apt-get remove"
[[ ! -e /usr/games/kestrix && ! -e /usr/share/kestrix ]] || fail "files are left after removal"
((status == 0)) && echo "package check passed"
exit "$status"
