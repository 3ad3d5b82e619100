#!/usr/bin/env bash
# Installs the host build and the GDI32.DLL build into one temporary prefix,
# builds examples/win32/hello_win32.c as users build a Win32 program, with
# MinGW-w64's own -lgdi32 and with the installed import library, and runs
# both under the installed flatgdi-run, which maps the installed GDI32.DLL,
# and once more with --host-library. All three must draw the same screen,
# with no environment pointing anywhere (a LD_LIBRARY_PATH naming the
# GDI32.DLL stand-in must change nothing).
# Usage: scripts/test_win32.sh BUILD_HOST_DIR BUILD_DLL_DIR
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BUILD_HOST_DIR BUILD_DLL_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
host=$(cd "$1" && pwd)
dll=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$host" --prefix "$prefix" >/dev/null
cmake --install "$dll" --prefix "$prefix" >/dev/null
prefix=$(cd "$prefix" && pwd -P)
cd "$work"

i686-w64-mingw32-gcc "$root/examples/win32/hello_win32.c" -lgdi32 -o hello-mingw.exe
i686-w64-mingw32-gcc "$root/examples/win32/hello_win32.c" -L"$prefix/lib" -lgdi32 -o hello-ours.exe
# Each import library names the module its own way. (The import tables are
# read whole first: grep -q would stop objdump early, failing the pipe.)
for pair in "hello-mingw.exe GDI32.dll" "hello-ours.exe GDI32.DLL"; do
  read -r program module <<<"$pair"
  imports=$(i686-w64-mingw32-objdump -p "$program")
  if ! grep -q "DLL Name: $module\$" <<<"$imports"; then
    echo "$0: $program does not import from $module" >&2
    exit 1
  fi
done

# Runs the installed runner on a program; the first line must name the
# library given.
run() {
  local name=$1 library=$2
  shift 2
  env -u FLATGDI_DLL LD_LIBRARY_PATH="$host/bin-dll" \
    "$prefix/bin/flatgdi-run" --mode 320x200x16 --png "$name.png" "$@" >"$name.out"
  local first
  first=$(head -1 "$name.out")
  if [[ $first != "flatgdi-run: GDI32 is $library" ]]; then
    echo "$0: $name: the first line is '$first', not the library '$library'" >&2
    exit 1
  fi
  if ! grep -qx 'hello_win32: drew on a 320 x 200 screen of 16 bits per pixel' "$name.out"; then
    cat "$name.out" >&2
    exit 1
  fi
}
run mingw "GDI32.DLL ($prefix/bin/GDI32.DLL)" hello-mingw.exe
run ours "GDI32.DLL ($prefix/bin/GDI32.DLL)" hello-ours.exe
soname=$(objdump -p "$prefix/lib/libgdi32.so" | awk '$1 == "SONAME" {print $2}')
run host "$soname ($prefix/lib/$soname)" --host-library hello-mingw.exe
cmp mingw.png ours.png
cmp mingw.png host.png
echo "hello_win32.c linked with MinGW-w64's -lgdi32 and with ours: the same screen under the installed flatgdi-run, through GDI32.DLL and libgdi32.so"
