#!/usr/bin/env bash
# Runs the host build's whole test suite against GDI32.DLL itself: every test
# program picks up the libgdi32.so stand-in from bin-dll/, which maps the DLL
# with the PE loader and forwards each export to it through a checked call.
# Usage: scripts/test_dll.sh BUILD_HOST_DIR BUILD_DLL_DIR [ctest arguments...]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 BUILD_HOST_DIR BUILD_DLL_DIR [ctest arguments...]" >&2
  exit 2
fi
host=$(cd "$1" && pwd)
dll_dir=$(cd "$2" && pwd)
shift 2
dll="$dll_dir/GDI32.DLL"
shim="$host/bin-dll/libgdi32.so"
for needed in "$dll" "$shim"; do
  if [[ ! -f "$needed" ]]; then
    echo "$0: $needed is missing; build both trees first" >&2
    exit 1
  fi
done
export FLATGDI_DLL="$dll"
export LD_LIBRARY_PATH="$host/bin-dll${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

# A run that silently used the host library would prove nothing: first make
# sure a test program reaches the DLL through the stand-in.
check=$("$host/bin/test_peloader" --gtest_filter='DllUnderTest.*' 2>&1) || {
  echo "$check" >&2
  exit 1
}
if ! grep -q '^\[  PASSED  \] 1 test' <<<"$check" || grep -q 'SKIPPED' <<<"$check"; then
  echo "$check" >&2
  echo "$0: the test programs do not run against GDI32.DLL through $shim" >&2
  exit 1
fi

cd "$host"
ctest -j"$(nproc)" --output-on-failure "$@"
