#!/usr/bin/env bash
# Installs every Debian package the project needs; does nothing when they are
# all there already. Runs apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libwxgtk3.2-dev libplist-dev libsqlite3-dev libgcrypt20-dev libexpat1-dev rapidjson-dev libmimalloc-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libx11-dev libxext-dev librsvg2-bin
  xvfb xauth fonts-liberation2 chromium
  xdotool imagemagick unzip libxml2-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
