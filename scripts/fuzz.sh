#!/bin/sh
# Fuzzes the font loader for a bounded time, seeded with the real font files
# of Debian's angband-data package. Usage: scripts/fuzz.sh [seconds]
# (default 60). FLATGDI_FUZZ_BUILD names the build directory. Exits non-zero
# when the fuzzer finds a fault; the input that shows it is kept there.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FLATGDI_FUZZ_BUILD:-$root/build-fuzz}
seeds=/usr/share/angband/xtra/font
cxx=$(command -v clang++-14 || command -v clang++)

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

mkdir -p "$build/corpus"
"$build/font_loader_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/" "$build/corpus" "$seeds"
