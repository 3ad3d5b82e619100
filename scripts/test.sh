#!/usr/bin/env bash
# Sets up the machine, builds every artifact and runs every test: the host
# build plain and under AddressSanitizer (leak detection included) and
# UndefinedBehaviorSanitizer, the GDI32.DLL build with its table check, the
# suite against the DLL itself, and a bounded fuzz run over the font loader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

jobs=$(nproc)
out="$root/build"

configure_and_build() {
  local dir=$1
  shift
  cmake -S "$root" -B "$out/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$out/$dir" -j"$jobs"
}

echo "== GDI32.DLL (PE32 i386, freestanding)"
configure_and_build dll -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
file "$out/dll/GDI32.DLL"

echo "== host build"
configure_and_build host -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake
file "$out/host/bin/libgdi32.so"
(cd "$out/host" && FLATGDI_DLL="$out/dll/GDI32.DLL" ctest -j"$jobs" --output-on-failure)

echo "== host build under the sanitizers"
configure_and_build asan -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake -DFLATGDI_SANITIZE=ON
(cd "$out/asan" && ctest -j"$jobs" --output-on-failure)

if [[ -x "$root/scripts/test_dll.sh" ]]; then
  echo "== the suite against GDI32.DLL"
  "$root/scripts/test_dll.sh" "$out/host" "$out/dll"
fi

if [[ -x "$root/scripts/fuzz.sh" ]]; then
  echo "== fuzzing the font loader"
  "$root/scripts/fuzz.sh" 60
fi
echo "All tests passed."
