#!/usr/bin/env bash
# Sets up the machine, checks the sources against .clang-format, builds
# every artifact and runs every test, in this order: the main job (the
# showcase from an empty build folder), every shell command of the README
# and docs/ as typed, the GDI32.DLL build with its table check, the host
# build's suite, the suite once more over the plain forms alone,
# examples/hello.c built against an installed tree (with pkg-config and
# with find_package), examples/win32 built both ways and run under the
# installed flatgdi-run, the suite under AddressSanitizer (leak detection
# included) and UndefinedBehaviorSanitizer, the suite against the DLL
# itself, the DLL booted on an emulated PC and its screens compared with the
# host build's, and a bounded run of every fuzz target (whose seeds and
# regression inputs the host build's suite replays). A package that a part
# of it needs and that is missing stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" tests

jobs=$(nproc)
out="$root/build"

# Configures and builds one of CMakePresets.json's builds, in build/PRESET.
configure_and_build() {
  local preset=$1
  shift
  cmake -S "$root" --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
}

# Runs a build's suite (the test preset of that name, which puts GDI32.DLL
# at hand). A skipped test means that something it needs is missing, which
# fails the run; only the check that a run reaches the DLL through the
# stand-in skips by design outside that run.
run_suite() {
  local log
  log=$(mktemp)
  ctest --preset "$1" -j"$jobs" | tee "$log"
  if grep '(Skipped)' "$log" | grep -v ' DllUnderTest\.'; then
    echo "$0: the tests above were skipped: a package or a built part is missing" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# A PNG file of the given size: its signature, then IHDR's width and height.
check_png() {
  local file=$1 width=$2 height=$3
  local signature size
  if [[ ! -f $file ]]; then
    echo "$file is missing" >&2
    return 1
  fi
  signature=$(od -An -tx1 -N8 "$file" | tr -d ' \n')
  size=$(od -An -tu1 -j16 -N8 "$file" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  if [[ $signature != 89504e470d0a1a0a || $(head -c 16 "$file" | tail -c 4) != IHDR ]]; then
    echo "$file is not a PNG file" >&2
    return 1
  fi
  if [[ $size != "$width $height" ]]; then
    echo "$file is $size pixels, not $width $height" >&2
    return 1
  fi
}

echo "== the sources against .clang-format"
"$root/scripts/check_format.sh"

echo "== the main job: scripts/showcase.sh from an empty build folder"
main_job=$(mktemp -d)
FLATGDI_BUILD="$main_job/build" "$root/scripts/showcase.sh" "$main_job/out"
for depth in 8 15 16 24 32; do
  check_png "$main_job/out/showcase-${depth}bpp.png" 800 600
done
# Three half-size screens to a row, two rows, 8 pixels between and around.
check_png "$main_job/out/showcase-contact-sheet.png" 1232 624
# Nothing else is left in the output folder.
leftovers=$(ls -A "$main_job/out" | grep -v -x -E 'showcase-([0-9]+bpp|contact-sheet)\.png' || true)
if [[ -n $leftovers ]]; then
  echo "scripts/showcase.sh left in its output folder: $leftovers" >&2
  exit 1
fi
rm -rf "$main_job"

echo "== every shell command of the README and docs/, as typed, in a scratch copy of the tree"
"$root/scripts/test_docs.sh"

echo "== GDI32.DLL (PE32 i386, freestanding)"
configure_and_build dll
file "$out/dll/GDI32.DLL"

echo "== host build"
configure_and_build host -DFLATGDI_REQUIRE_ALL_PARTS=ON
file "$out/host/bin/libgdi32.so"
run_suite host

echo "== the suite over the plain forms (every fast form switched off)"
FLATGDI_DLL="$out/dll/GDI32.DLL" "$root/scripts/test_plain.sh" "$out/host"

echo "== examples/hello.c against an installed tree"
"$root/scripts/test_install.sh" "$out/host"

echo "== examples/win32 under the installed flatgdi-run"
"$root/scripts/test_win32.sh" "$out/host" "$out/dll"

echo "== host build under the sanitizers"
configure_and_build asan -DFLATGDI_REQUIRE_ALL_PARTS=ON
run_suite asan

echo "== the suite against GDI32.DLL"
"$root/scripts/test_dll.sh" "$out/host" "$out/dll"

echo "== GDI32.DLL on an emulated PC with a real video BIOS (QEMU)"
"$root/scripts/test_machine.sh" "$out/host" "$out/dll"

echo "== fuzzing every target for 30 seconds (the host build's fuzz targets)"
FLATGDI_FUZZ_BUILD="$out/host/fuzz" "$root/scripts/fuzz.sh" 30
echo "All tests passed."
