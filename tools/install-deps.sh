#!/usr/bin/env bash
# Installs the Debian 12 packages the client and its tests need, and any further ones named as
# arguments (a benchmark's own), only those missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libtorrent-rasterbar-dev libcurl4-openssl-dev libzip-dev qt6-base-dev libxcb1-dev libxcb-shape0-dev
  libgtest-dev libgmock-dev
  fonts-noto-cjk xdg-utils
  openssl python3 iproute2 util-linux aria2
  xvfb x11-utils xdotool imagemagick openbox wmctrl xcompmgr
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# No package installed here starts a service: the tests and benchmarks start what they need in
# namespaces of their own, while a daemon its package starts (Transmission's, DHT on) would run in
# the machine's and stay. The package scripts ask this policy before they start anything; one the
# machine has already is left as it is.
# Ours is marked, so that one left behind by a run that was killed is known and taken away again:
# it would keep every later upgrade from restarting the machine's services.
policy=/usr/sbin/policy-rc.d
marker='# set up by the project install script while it installs; removed when it ends'
ours_left_behind() { [ -e "$policy" ] && grep -qxF "$marker" "$policy"; }
if [ ${#missing[@]} -eq 0 ]; then
  if ours_left_behind; then "${sudo[@]}" rm -f "$policy"; fi
  exit 0
fi
echo "installing: ${missing[*]}"
if [ ! -e "$policy" ] || ours_left_behind; then
  trap '"${sudo[@]}" rm -f "$policy"' EXIT
  printf '#!/bin/sh\n%s\nexit 101\n' "$marker" | "${sudo[@]}" tee "$policy" >/dev/null
  "${sudo[@]}" chmod 755 "$policy"
fi
"${sudo[@]}" apt-get update -qq
# sudo clears the environment: the variable is given inside it.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
