#!/usr/bin/env bash
# Installs the Debian 12 packages that one or more purposes need:
#   main    build the host library and draw the showcase (the default)
#   viewer  the live SDL2 window
#   tests   everything the test command checks, builds and runs (the
#           format check, the DLL, the sanitizer and fuzzing builds, the
#           viewer's screenshot test, the font readers that check mkfon's
#           fonts, the installed tree built with pkg-config, the emulated PC)
#   bench   the benchmarks and their peers, the chart
# Usage: scripts/setup.sh [main|viewer|tests|bench]...
# As root it installs whatever is missing; otherwise it prints the command.
set -euo pipefail

main=(
  cmake make g++ lib32stdc++-12-dev libpng-dev:i386 zlib1g-dev:i386
  angband-data console-data xfonts-base pcf2bdf
)
viewer=(libsdl2-dev:i386)
# The benchmarks' own libraries and their peers; the test command builds the
# benchmarks too.
bench_libraries=(libbenchmark-dev:i386 libpixman-1-dev:i386 liballegro4-dev:i386)
tests=(
  "${main[@]}" "${viewer[@]}" "${bench_libraries[@]}" file binutils pkgconf
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  libgtest-dev:i386 libgmock-dev:i386
  clang libclang-rt-14-dev clang-format-14
  xvfb imagemagick
  xfonts-75dpi python3-fontforge python3-freetype
  qemu-system-x86 python3
)
# valgrind counts the instructions of a call (callgrind) and needs the i386
# C library's symbols to start a 32-bit program.
bench=(
  "${main[@]}" "${viewer[@]}" "${bench_libraries[@]}" pkgconf
  imagemagick python3 python3-matplotlib valgrind libc6-dbg:i386
)

packages=()
for purpose in "${@:-main}"; do
  case $purpose in
    main) packages+=("${main[@]}") ;;
    viewer) packages+=("${main[@]}" "${viewer[@]}") ;;
    tests) packages+=("${tests[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    *)
      echo "usage: $0 [main|viewer|tests|bench]..." >&2
      exit 2
      ;;
  esac
done

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  # A name without an architecture may list one line per installed architecture.
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -x "install ok installed" >/dev/null ||
    missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "flatgdi needs these Debian packages. Install them as root with:" >&2
  echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
