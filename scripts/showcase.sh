#!/usr/bin/env bash
# Sets up the machine, builds the host library and the showcase, and draws
# the showcase scene at 8, 15, 16, 24 and 32 bits per pixel. Prints the PNGs
# it wrote: one per depth and a contact sheet of all five.
# Usage: scripts/showcase.sh [output folder] (default out/showcase);
# FLATGDI_BUILD names the build folder (default build/host).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

build="${FLATGDI_BUILD:-$root/build/host}"
out="${1:-$root/out/showcase}"
mkdir -p "$out"
# A configured build folder keeps its toolchain; only a new one is given it.
toolchain=()
[[ -f $build/CMakeCache.txt ]] ||
  toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-linux-i386.cmake")
cmake -S "$root" -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target showcase mkfon >/dev/null

# A font of the Linux world, brought over by the font converter.
bdf="$out/6x13.bdf"
pcf2bdf -o "$bdf" /usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz
"$build/bin/mkfon" --face "Fixed 6x13" -o "$out/fixed6x13.fon" "$bdf" >/dev/null

echo "Showcase screens:"
"$build/bin/showcase" --out "$out" --font "$out/fixed6x13.fon" --face "Fixed 6x13" --height 13
