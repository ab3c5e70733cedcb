#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: installs only what is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev libbullet-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libgif-dev
  libzip-dev zipcmp zipmerge ziptool
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libssl-dev libsodium-dev libglm-dev libfreetype-dev libharfbuzz-dev libstb-dev
  fonts-noto-cjk fonts-wqy-microhei fonts-noto-color-emoji
  xvfb xauth libgl1-mesa-dri libegl-dev libgles-dev mesa-utils
  espeak-ng sox libsox-fmt-mp3 ffmpeg imagemagick
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev curl aria2 sqlite3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root:  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing ${#missing[@]} packages: ${missing[*]}"
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
