#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-layers.sh
scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
ctest --test-dir build --output-on-failure --timeout 300 -j"$(nproc)"

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build directory of its own.
generator=()
if [ ! -f build-asan/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build-asan "${generator[@]}" -DREPORTS_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
# Qt and fontconfig keep caches and plugin state until exit and never free
# them; leak reports would be theirs, not ours. Memory errors still abort.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 600 -j"$(nproc)"

# A short run of every fuzz target, past findings replayed first.
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
