#!/usr/bin/env bash
# Boots GDI32.DLL on an emulated PC (QEMU with SeaBIOS and its VGA BIOS, 32
# MB) under the bare-metal host of tools/machine, twice: with QEMU's "max"
# processor (SSE up to SSE4.1) and with "pentium2" (no SSE at all, so any
# vector instruction traps and ends the run). Each run draws the scene in
# every VBE mode the BIOS offers at 8, 15, 16, 24 and 32 bits per pixel,
# once with every image at its preferred base and once elsewhere, and QEMU's
# screendump of every screen must equal the host build's screen of the same
# scene. A self-test then changes one pixel of a capture and makes sure the
# comparison sees it.
# Usage: scripts/test_machine.sh BUILD_HOST_DIR BUILD_DLL_DIR
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BUILD_HOST_DIR BUILD_DLL_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
host=$(cd "$1" && pwd)
dll=$(cd "$2" && pwd)
fonts=/usr/share/angband/xtra/font
kernel="$host/bin/flatgdi-machine.elf"
screens="$host/bin/machine_screens"
scene="$dll/machine/SCENE.DLL"
modules=("$dll/GDI32.DLL" "$scene" "$dll/machine/LFBDRV.DLL" "$fonts/6x10x.fon" "$fonts/8x13x.fon"
  "$fonts/10x20x.fon")
for needed in "$kernel" "$screens" "${modules[@]}"; do
  if [[ ! -f $needed ]]; then
    echo "$0: $needed is missing; build both trees first (and install angband-data)" >&2
    exit 1
  fi
done
command -v qemu-system-i386 >/dev/null || {
  echo "$0: qemu-system-i386 is missing (scripts/setup.sh tests)" >&2
  exit 1
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Compares one run's captures with the host build and prints what differs
# and the count.
compare() {
  local log=$out/compare.log
  local status=0
  "$screens" "$scene" "$fonts" "$@" >"$log" || status=$?
  grep -E '^(DIFFER|MISSING|[0-9]+ screens compared)' "$log"
  return $status
}

for cpu in max pentium2; do
  echo "== the machine with -cpu $cpu"
  python3 "$root/tools/machine/run_machine.py" --kernel "$kernel" --cpu "$cpu" --out "$out/$cpu" "${modules[@]}" |
    grep -v '^[a-z0-9]*: LOADER '
  compare "$out/$cpu"
  if [[ $cpu == max ]]; then
    # The first screen of the run, one pixel changed: the comparison must
    # find exactly that pixel.
    first=$(grep -m1 '^SCREEN ' "$out/$cpu/serial.log" | sed -E 's/.* pass=([a-z]+) mode=([0-9a-f]+) .*/\1-\2/')
    capture="$out/$cpu/$first.ppm"
    printf '\x5a' | dd of="$capture" bs=1 seek=$(($(wc -c <"$capture") - 3)) conv=notrunc status=none
    if "$screens" "$scene" "$fonts" "$out/$cpu" >"$out/selftest.log" ||
      ! grep -q "^DIFFER $out/$cpu $first .*: 1 pixels" "$out/selftest.log"; then
      echo "$0: the comparison did not see a changed pixel in $first" >&2
      exit 1
    fi
    echo "the comparison sees one changed pixel of $first.ppm"
  fi
  rm -f "$out/$cpu"/*.ppm
done
