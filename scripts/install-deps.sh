#!/usr/bin/env bash
# Installs the Debian 12 packages the tool, its tests and its benchmarks need; does nothing
# when they are all present.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-serialport-dev qt6-serialbus-dev
  libqcustomplot-dev libqcustomplot2.1-qt6
  clang libclang-rt-14-dev socat
  fonts-liberation poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
