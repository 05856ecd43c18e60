#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench/), runs them all on generated
# data and prints one summary table: figure, value, target, met.
# Usage: scripts/bench.sh          (REPORTS_BENCH_RECORDS, REPORTS_BENCH_ROUNDS
#                                   change the record count and the rounds)
# Exit status: 0 every target met, 1 some target missed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
generator=()
if [ ! -f build-bench/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build-bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DREPORTS_BUILD_BENCHMARKS=ON -DREPORTS_BUILD_TESTS=OFF >/dev/null
targets=(data_scan_bench report_engine_bench export_bench lookup_bench startup_bench bench_summary)
cmake --build build-bench -j"$(nproc)" --target "${targets[@]}"

bin=build-bench/bin
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# One at a time: each measures the machine alone.
for bench in data_scan_bench report_engine_bench export_bench lookup_bench startup_bench; do
  echo "== $bench"
  "$bin/$bench" --benchmark_out="$out/$bench.json" --benchmark_out_format=json
done

echo
echo "== summary"
"$bin/bench_summary" "$out"/*.json
