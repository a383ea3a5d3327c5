#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Arx need.
# Idempotent and quiet when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  libpng-dev zlib1g-dev libogg-dev libvorbis-dev
  libcrypt-dev libsodium-dev libsqlite3-dev libdw-dev libcpp-httplib-dev liburing-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another installer (a second build, the system's own updates) may hold the
# package lock for a while: wait for it rather than fail the build.
LOCK_WAIT=(-o DPkg::Lock::Timeout=900)
$SUDO apt-get "${LOCK_WAIT[@]}" update -qq
$SUDO apt-get "${LOCK_WAIT[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
