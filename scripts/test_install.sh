#!/usr/bin/env bash
# Installs a host build into a temporary prefix and builds examples/hello.c
# against the installed tree twice, as users would: with pkg-config, and as
# a CMake project with find_package(flatgdi). Runs both programs and checks
# that they draw the same screen as the build tree's own hello, and that the
# package names its toolchain file to a project configured without it.
# Usage: scripts/test_install.sh BUILD_HOST_DIR
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_HOST_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
host=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$host" --prefix "$prefix" >/dev/null
pc=$(find "$prefix" -name flatgdi.pc)
export PKG_CONFIG_PATH="${pc%/*}"
echo "installed flatgdi $(pkg-config --modversion flatgdi) into a temporary prefix"

"$host/bin/hello" "$work/reference.png" >/dev/null

# The run-time search path is the user's to choose; here, the installed
# library folder.
libdir=$(pkg-config --variable=libdir flatgdi)
gcc -m32 -std=c99 -Wall -Wextra -pedantic -Werror "$root/examples/hello.c" \
    $(pkg-config --cflags --libs flatgdi) -Wl,-rpath,"$libdir" -o "$work/hello-pkg-config"
"$work/hello-pkg-config" "$work/pkg-config.png" >/dev/null
cmp "$work/reference.png" "$work/pkg-config.png"
echo "hello.c built with pkg-config: same screen"

# The installed package's own toolchain file, as a user outside the source
# tree has it.
cmake -S "$root/examples/find_package" -B "$work/find_package" \
      -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/flatgdi/toolchain-linux-i386.cmake" \
      -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/find_package" >/dev/null
"$work/find_package/hello" "$work/find_package.png" >/dev/null
cmp "$work/reference.png" "$work/find_package.png"
echo "hello.c built with find_package(flatgdi): same screen"

# Without the toolchain file a 64-bit project is told which file to use.
if refused=$(cmake -S "$root/examples/find_package" -B "$work/find_package_64" \
                   -DCMAKE_PREFIX_PATH="$prefix" 2>&1); then
  echo "find_package(flatgdi) accepted a 64-bit project" >&2
  exit 1
fi
if ! grep -q "CMAKE_TOOLCHAIN_FILE=$prefix/lib/cmake/flatgdi/toolchain-linux-i386.cmake" \
       <<<"$(tr -d '\n' <<<"$refused" | tr -s ' ')"; then
  echo "$refused" >&2
  echo "find_package(flatgdi) refused a 64-bit project without naming the toolchain file" >&2
  exit 1
fi
echo "find_package(flatgdi) names its toolchain file to a 64-bit project"
