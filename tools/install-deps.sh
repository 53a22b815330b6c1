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
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
