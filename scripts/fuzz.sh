#!/usr/bin/env bash
# Builds every fuzz target (clang, i386, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them side by side for a bounded time.
#
# Usage: scripts/fuzz.sh [seconds] [target...]
#   seconds  how long each target runs (default 60)
#   target   the targets to run (default: every *_fuzzer the build makes)
# Environment:
#   FLATGDI_FUZZ_BUILD  the build folder (default build/fuzz)
#   FLATGDI_FUZZ_JOBS   targets run at once (default 4)
#
# Each target starts from its seeds (tests/fuzz/seeds/TARGET) and the
# inputs of faults found before (tests/fuzz/regressions/TARGET), and keeps
# what it learns in the build folder's corpus/TARGET. An input that shows a
# fault is written to the build folder as TARGET-crash-..., -leak-... or
# -timeout-...; copy it into tests/fuzz/regressions/TARGET once the fault is
# mended, so that the test command replays it every time. Exits non-zero
# when any target found a fault; each target's log is in logs/TARGET.log.
set -euo pipefail
seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FLATGDI_FUZZ_BUILD:-$root/build/fuzz}
jobs=${FLATGDI_FUZZ_JOBS:-4}
cxx=$(command -v clang++-14 || command -v clang++)
# Every input makes and frees a whole private heap: a smaller quarantine of
# freed blocks keeps a long run within the 32-bit address space while still
# catching a use after free within an input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
cc=$(command -v clang-14 || command -v clang)

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for binary in "$build"/*_fuzzer; do targets+=("$(basename "$binary")"); done
fi

# Inputs from outside the tree that make good seeds.
extra_seeds() {
  case $1 in
    font_loader_fuzzer) [[ -d /usr/share/angband/xtra/font ]] && echo /usr/share/angband/xtra/font ;;
    pe_image_fuzzer) [[ -f "$root/build/dll/GDI32.DLL" ]] && echo "$root/build/dll" ;;
  esac
  return 0
}

run_target() {
  local target=$1
  local seeds=$root/tests/fuzz/seeds/$target regressions=$root/tests/fuzz/regressions/$target
  local corpus=$build/corpus/$target log=$build/logs/$target.log
  local inputs=()
  : >"$log"
  for dir in "$seeds" "$regressions"; do if [[ -d $dir ]]; then inputs+=("$dir"); fi; done
  mkdir -p "$corpus"
  while read -r dir; do [[ -n $dir ]] && inputs+=("$dir"); done < <(extra_seeds "$target")
  # In runs of at most two minutes, each going on from the corpus the last
  # one left: a single process that makes and frees a heap for every input
  # runs out of 32-bit address space after some hundred thousand inputs.
  local left=$seconds part
  while (( left > 0 )); do
    part=$(( left < 120 ? left : 120 ))
    "$build/$target" -max_total_time="$part" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/$target-" "$corpus" "${inputs[@]}" >>"$log" 2>&1 || return 1
    left=$(( left - part ))
  done
}

mkdir -p "$build/logs"
declare -A pids
running=0
for target in "${targets[@]}"; do
  if [[ ! -x $build/$target ]]; then
    echo "fuzz.sh: no target $target in $build" >&2
    exit 2
  fi
  while (( running >= jobs )); do
    wait -n || true
    running=$((running - 1))
  done
  run_target "$target" &
  pids[$target]=$!
  running=$((running + 1))
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$build/logs/$target.log" |
           awk '{sum += $2} END {if (NR) print sum}' || true)
    coverage=$(grep -oE 'cov: [0-9]+' "$build/logs/$target.log" | tail -1 || true)
    echo "fuzz.sh: $target passed${runs:+, $runs runs}${coverage:+, $coverage}"
  else
    failed=1
    echo "fuzz.sh: $target FAILED; see $build/logs/$target.log" >&2
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$build/logs/$target.log" | head -5 >&2 || true
  fi
done
exit $failed
