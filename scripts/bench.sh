#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench/), runs them all on generated
# data and prints one summary table: figure, value, target, met.
# Usage: scripts/bench.sh          (REPORTS_BENCH_RECORDS, default 1000000,
#                                   and REPORTS_BENCH_ROUNDS change the record
#                                   count and the rounds)
#        REPORTS_BENCH_LARGE=10000000 scripts/bench.sh
#                                  (the default: also the time to the first
#                                   page and start-up at ten million records,
#                                   and a file past 4 GiB; 0 leaves them out)
#        REPORTS_BENCH_LARGE_EXPORTS=0 scripts/bench.sh
#                                  (the exports at the large count left out:
#                                   some half an hour, PDF the most)
#        REPORTS_BENCH_HUGE=100000000 scripts/bench.sh
#                                  (off by default: also the plain report's
#                                   first page and private memory at a
#                                   hundred million records, 13 GB of data;
#                                   left out with a message without room)
#        REPORTS_BENCH_DATA_CACHE=dir keeps generated data there between runs
# Generated data goes to a temporary folder, deleted afterwards.
# Exit status: 0 every target met, 1 some target missed or some run failed
# (a run that errors or matches no benchmark is named, and its rows are
# missed in the summary).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
generator=()
if [ ! -f build-bench/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build-bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DREPORTS_BUILD_BENCHMARKS=ON -DREPORTS_BUILD_TESTS=OFF >/dev/null
targets=(data_scan_bench report_engine_bench export_bench lookup_bench startup_bench find_bench bench_summary)
cmake --build build-bench -j"$(nproc)" --target "${targets[@]}"

bin=build-bench/bin
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The benchmarks generate their data below TMPDIR; keep it inside $out so
# that it goes whatever happens.
export TMPDIR="$out"
records="${REPORTS_BENCH_RECORDS:-1000000}"
large="${REPORTS_BENCH_LARGE:-10000000}"
huge="${REPORTS_BENCH_HUGE:-0}"
failed=()

# One at a time: each measures the machine alone.
run() {  # name, json suffix, arguments...
  local bench=$1 suffix=$2
  shift 2
  echo "== $bench $suffix"
  local json="$out/$bench-$suffix.json"
  if ! "$bin/$bench" --benchmark_out="$json" --benchmark_out_format=json "$@"; then
    failed+=("$bench $suffix (exit status)")
  elif ! grep -q '"run_name"' "$json" 2>/dev/null; then
    failed+=("$bench $suffix (no benchmark in its output)")
  fi
}
summary_args=(--records "$records")
REPORTS_BENCH_RECORDS=$records run data_scan_bench "$records"
REPORTS_BENCH_RECORDS=$records run report_engine_bench "$records" --benchmark_filter=-BM_FilePastFourGiB
# Each export size in a fresh process: its memory rise is its own.
for format in csv xlsx pdf; do
  for quarters in 1 4; do
    REPORTS_BENCH_RECORDS=$records run export_bench "$format-$quarters" --benchmark_filter="^BM_Export/$format/$quarters/"
  done
done
REPORTS_BENCH_RECORDS=$records run export_bench copy --benchmark_filter='^BM_CopyAsText/4/'
run lookup_bench all
REPORTS_BENCH_RECORDS=$records run find_bench "$records"
REPORTS_BENCH_RECORDS=$records run startup_bench "$records"
if [ "$large" != 0 ] && [ "$large" != "$records" ]; then
  summary_args+=(--large "$large")
  REPORTS_BENCH_RECORDS=$large run data_scan_bench "$large" --benchmark_filter='utf8'
  REPORTS_BENCH_RECORDS=$large REPORTS_BENCH_ROUNDS=3 run report_engine_bench "$large" --benchmark_filter=BM_TimeToFirstPage
  REPORTS_BENCH_RECORDS=$large REPORTS_BENCH_ROUNDS=3 run startup_bench "$large" --benchmark_filter=BM_StartUpGeneratedData
  REPORTS_BENCH_RECORDS=$large run find_bench "$large"
  # Exports at ten million records: memory stays flat (a quarter against all),
  # XLSX across ten sheets. PDF takes the longest, some twenty minutes.
  if [ "${REPORTS_BENCH_LARGE_EXPORTS:-1}" != 0 ]; then
    for format in csv xlsx pdf; do
      for quarters in 1 4; do
        REPORTS_BENCH_RECORDS=$large run export_bench "$format-$quarters-$large" --benchmark_filter="^BM_Export/$format/$quarters/"
      done
    done
  else
    summary_args+=(--no-large-exports)
  fi
  # A 4.4 GB file: needs that much room in the temporary folder, and memory for it.
  if [ "$(df -Pk "$out" | awk 'NR==2 {print $4}')" -gt $((6 * 1024 * 1024)) ] &&
     [ "$(awk '/MemAvailable/ {print $2}' /proc/meminfo)" -gt $((8 * 1024 * 1024)) ]; then
    run report_engine_bench past4GiB --benchmark_filter=BM_FilePastFourGiB
    summary_args+=(--past-4gib)
  else
    echo "(no room for a file past 4 GiB: left out)"
  fi
fi

if [ "$huge" != 0 ]; then
  # About 135 bytes a record of the plain report, and the data in the file
  # cache beside what the report keeps of its own.
  need_kb=$((huge * 140 / 1024 + 2 * 1024 * 1024))
  if [ "$(df -Pk "$out" | awk 'NR==2 {print $4}')" -gt "$need_kb" ] &&
     [ "$(awk '/MemAvailable/ {print $2}' /proc/meminfo)" -gt $((huge * 40 / 1024)) ]; then
    REPORTS_BENCH_RECORDS=$huge REPORTS_BENCH_ROUNDS=1 run report_engine_bench "$huge" \
      --benchmark_filter='BM_TimeToFirstPage/plain_TVR_Virus_List'
    summary_args+=(--huge "$huge")
  else
    echo "(no room for $huge records: $((need_kb / 1024 / 1024)) GB of disk and $((huge * 40 / 1024 / 1024 / 1024)) GB of memory wanted; left out)"
  fi
fi

echo
echo "== summary"
status=0
"$bin/bench_summary" "${summary_args[@]}" "$out"/*.json || status=$?
if [ ${#failed[@]} -gt 0 ]; then
  echo
  printf 'run failed: %s\n' "${failed[@]}"
  status=1
fi
exit "$status"
