#!/usr/bin/env bash
# Checks every C and C++ source of the tree against .clang-format with
# Debian's clang-format 14, the version the style is written for, and names
# each file that differs. With --fix it reformats those files instead.
# Usage: scripts/check_format.sh [--fix]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! format=$(command -v clang-format-14); then
  echo "$0: clang-format-14 is missing (scripts/setup.sh tests installs it)" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . -path ./build -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0)
fi
if [[ ${1:-} == --fix ]]; then
  exec "$format" -i "${files[@]}"
fi
differing=()
for file in "${files[@]}"; do
  "$format" --dry-run --Werror "$file" 2>/dev/null || differing+=("$file")
done
if [[ ${#differing[@]} -ne 0 ]]; then
  echo "$0: these files differ from .clang-format (scripts/check_format.sh --fix reformats them):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
