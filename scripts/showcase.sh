#!/usr/bin/env bash
# Sets up the machine, builds the host library and the showcase, and draws
# the showcase scene at 8, 15, 16, 24 and 32 bits per pixel. Prints the PNGs
# it wrote: one per depth and a contact sheet of all five.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<'USAGE'
usage: scripts/showcase.sh [--jobs N] [OUTPUT_FOLDER]
Sets up the machine (scripts/setup.sh), builds the host library and the
showcase, and draws the showcase scene at 8, 15, 16, 24 and 32 bits per pixel
into OUTPUT_FOLDER (default: out/showcase): a PNG per depth and a contact
sheet of all five.
  --jobs N, -j N  build with N jobs (default: CMAKE_BUILD_PARALLEL_LEVEL if
                  set, else one per core)
  --help, -h      print this and exit
FLATGDI_BUILD names the build folder (default: build/host).
USAGE
}

usage_error() {
  echo "showcase.sh: $1" >&2
  usage >&2
  exit 2
}

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
out=""
while [[ $# -gt 0 ]]; do
  case $1 in
    -h | --help)
      usage
      exit 0
      ;;
    -j | --jobs)
      [[ $# -ge 2 ]] || usage_error "$1 needs a number of jobs"
      jobs=$2
      shift 2
      ;;
    -j* | --jobs=*)
      jobs=${1#--jobs=}
      jobs=${jobs#-j}
      shift
      ;;
    --)
      shift
      [[ $# -le 1 ]] || usage_error "one output folder at most"
      out=${1:-}
      break
      ;;
    -*) usage_error "unknown option '$1'" ;;
    *)
      [[ -z $out ]] || usage_error "one output folder at most"
      out=$1
      shift
      ;;
  esac
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || usage_error "--jobs takes a whole number from 1, not '$jobs'"

"$root/scripts/setup.sh"

build="${FLATGDI_BUILD:-$root/build/host}"
out="${out:-$root/out/showcase}"
mkdir -p "$out"
# A configured build folder keeps its toolchain; only a new one is given it.
toolchain=()
[[ -f $build/CMakeCache.txt ]] ||
  toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-linux-i386.cmake")
cmake -S "$root" -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target showcase mkfon >/dev/null

# A font of the Linux world, brought over by the font converter; the
# intermediate files stay out of the output folder.
fonts=$(mktemp -d)
trap 'rm -rf "$fonts"' EXIT
pcf2bdf -o "$fonts/6x13.bdf" /usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz
"$build/bin/mkfon" --face "Fixed 6x13" -o "$fonts/fixed6x13.fon" "$fonts/6x13.bdf" >/dev/null

echo "Showcase screens:"
"$build/bin/showcase" --out "$out" --font "$fonts/fixed6x13.fon" --face "Fixed 6x13" --height 13
