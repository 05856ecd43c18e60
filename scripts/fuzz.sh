#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang + libFuzzer + ASan/UBSan) and runs
# each for a bounded time:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target, default 60; 0 only replays the committed seeds and
# regressions. TARGETs default to all (names as in fuzz/corpus/). FUZZ_JOBS
# (default 1) targets run side by side. Inputs found on the way go to
# build-fuzz/corpus/<target>/ (the committed corpus stays as it is), crashes
# to build-fuzz/findings/<target>/, logs with the final figures to
# FUZZ_LOG_DIR (default build-fuzz/logs). Exit status 1 when a target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
logs=${FUZZ_LOG_DIR:-$build/logs}
jobs=${FUZZ_JOBS:-1}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

scripts/install-deps.sh
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S fuzz -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p "$logs"

# Fontconfig's caches (loaded by Qt's painter) live until exit: fuzz/lsan.supp.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

run_target() {
  local target=$1 seconds=$2
  local binary=$build/bin/fuzz_$target
  local work=$build/corpus/$target findings=$build/findings/$target
  local regressions=$root/fuzz/regressions/$target
  mkdir -p "$work" "$findings"
  local inputs=("$root/fuzz/corpus/$target")
  [ -d "$regressions" ] && inputs+=("$regressions")
  local limits=(-rss_limit_mb=2048 -timeout=10 -malloc_limit_mb=1024 -print_final_stats=1
                -artifact_prefix="$findings/")
  local status=0
  if [ "$seconds" -eq 0 ]; then
    # Replay only: every seed and every past finding once.
    "$binary" "${limits[@]}" -runs=0 "${inputs[@]}" >"$logs/$target.log" 2>&1 || status=$?
  else
    "$binary" "${limits[@]}" -max_total_time="$seconds" "$work" "${inputs[@]}" \
      >"$logs/$target.log" 2>&1 || status=$?
  fi
  local figures
  figures=$(grep -E '^stat::(number_of_executed_units|peak_rss_mb)|(DONE|INITED) ' "$logs/$target.log" |
            tail -3 | tr '\n' ' ')
  if [ $status -eq 0 ]; then
    echo "fuzz_$target: ok ${seconds}s $figures"
  else
    echo "fuzz_$target: FAILED (status $status), see $logs/$target.log and $findings/" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$logs/$target.log" >&2 || true
  fi
  return $status
}
export -f run_target
export build logs root

failed=0
printf '%s\n' "${targets[@]}" |
  xargs -P "$jobs" -I{} bash -c 'run_target "$1" "$2"' _ {} "$seconds" || failed=1
exit $failed
