#!/usr/bin/env bash
# Installs what building, testing and showing flatgdi needs on Debian 12.
# As root it installs whatever is missing; otherwise it prints the command.
set -euo pipefail

packages=(
  cmake make file binutils g++ g++-multilib
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386
  libpng-dev:i386 zlib1g-dev:i386
  libpixman-1-dev:i386 libsdl2-dev:i386 liballegro4-dev:i386
  clang libclang-rt-14-dev lld
  angband-data console-data xfonts-base pcf2bdf
  xvfb xauth x11-apps imagemagick python3 python3-matplotlib
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "flatgdi needs these Debian packages. Install them as root with:" >&2
  echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
