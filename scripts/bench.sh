#!/usr/bin/env bash
# Builds the raster benchmark (Release) and runs it once: the ratio table on
# the terminal, and in the output folder (build/bench unless given) the
# JSON, a chart, a Markdown table of the ratios and one of how costs scale
# with the rectangle. A photograph for the 8-bit conversions is made from
# matplotlib's sample picture when ImageMagick can read it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" bench
out=${1:-$root/build/bench}
mkdir -p "$out"

# The host build's preset, in a folder of its own.
cmake -S "$root" --preset host -B "$out/build" >/dev/null
cmake --build "$out/build" -j"${BENCH_JOBS:-4}" --target raster_bench

photo=/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg
if [[ -r $photo ]] && command -v convert >/dev/null; then
  convert "$photo" -resize '1024x768!' -depth 8 "rgb:$out/photo.rgb"
  export FLATGDI_BENCH_PHOTO=$out/photo.rgb
fi

# Pinned to one processor (BENCH_CPU), every workload repeated
# (BENCH_REPETITIONS) with the repetitions of all workloads interleaved, so
# that a busy moment of a shared machine spreads over all of them; each
# workload reports the median and the minimum of its repetitions.
taskset -c "${BENCH_CPU:-1}" "$out/build/bin/raster_bench" --benchmark_min_time="${BENCH_MIN_TIME:-0.1}" \
  --benchmark_repetitions="${BENCH_REPETITIONS:-5}" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/raster_bench.json" --benchmark_out_format=json \
  --benchmark_color=false ${BENCH_FILTER:+--benchmark_filter="$BENCH_FILTER"} | tee "$out/raster_bench.txt"
/usr/bin/python3 "$root/bench/plot.py" "$out/raster_bench.json" "$out/raster_bench.png" \
  "$out/raster_bench_table.md" "$out/raster_bench_scaling.md"
echo "JSON: $out/raster_bench.json  chart: $out/raster_bench.png  tables: $out/raster_bench_table.md," \
  "$out/raster_bench_scaling.md"
