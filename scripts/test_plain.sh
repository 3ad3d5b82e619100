#!/usr/bin/env bash
# Runs the host build's whole test suite over the library built with every
# fast form switched off (bin-plain/libgdi32.so): the plain kernels, fills and
# nearest-entry search then serve every call the tests make.
# Usage: scripts/test_plain.sh BUILD_HOST_DIR [ctest arguments...]
set -euo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: $0 BUILD_HOST_DIR [ctest arguments...]" >&2
  exit 2
fi
host=$(cd "$1" && pwd)
shift
plain="$host/bin-plain/libgdi32.so"
if [[ ! -f $plain ]]; then
  echo "$0: $plain is missing; build the host tree first" >&2
  exit 1
fi
export LD_LIBRARY_PATH="$host/bin-plain${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

# A run that silently used the library with its fast forms would prove
# nothing: first make sure a test program loads the plain one.
loaded=$(LD_DEBUG=libs "$host/bin/test_raster" --gtest_list_tests 2>&1 >/dev/null)
if ! grep -q "calling init: $plain" <<<"$loaded"; then
  echo "$0: the test programs do not load $plain" >&2
  exit 1
fi

cd "$host"
ctest -j"$(nproc)" --output-on-failure "$@"
