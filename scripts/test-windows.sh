#!/usr/bin/env bash
# The Windows side of platform/: builds platform/, launch/, their tests and
# reportctl (without its export verb) with MinGW-w64 into build-windows/, runs
# the tests under Wine against the real registry and real INI files, and
# checks that reportctl.exe profile answers as the native reportctl profile
# does for every case of the profile reader's table.
#
# Needs no display. One Wine prefix per run, created headless.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh

jobs=$(nproc)
out=$root/build-windows
toolchain=$root/cmake/mingw-w64-x86_64.cmake
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# GoogleTest from Debian's source package, built once with the cross compiler.
gtest_prefix=$out/googletest
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest-build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= >/dev/null
  cmake --build "$out/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$out/googletest-build" >/dev/null
fi

project_generator=()
[ -f "$out/CMakeCache.txt" ] || project_generator=("${generator[@]}")
cmake -S . -B "$out" "${project_generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREPORTS_WITHOUT_QT=ON \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null
cmake --build "$out" -j"$jobs"

# A private Wine prefix for this run: no display, no Mono or Gecko prompts.
export WINEDEBUG=-all
export WINEPREFIX="$out/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Korean Windows: files without a BOM are read in code page 949.
export LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
echo "== creating the Wine prefix"
wineserver --kill 2>/dev/null || true
rm -rf "$WINEPREFIX"
wineboot --init >/dev/null 2>&1
wineserver --wait

status=0
for test in platform_tests launch_tests; do
  echo "== $test.exe under Wine"
  # A program that ran no test passes too: count what ran.
  if ! wine "$out/bin/$test.exe" --gtest_brief=1 | tee "$out/$test.log"; then status=1; fi
  if ! grep -Eq '^\[==========\] [1-9][0-9]* tests? from .* ran\.' "$out/$test.log"; then
    echo "test-windows: $test.exe ran no test" >&2
    status=1
  fi
done

# reportctl profile on both sides over the profile reader's table.
native=$root/build/bin
if [ ! -x "$native/reportctl" ] || [ ! -x "$native/profile_case_files" ]; then
  [ -f build/CMakeCache.txt ] || cmake -S . -B build "${generator[@]}" >/dev/null
  cmake --build build -j"$jobs" --target reportctl profile_case_files
fi
cases=$(mktemp -d)
trap 'rm -rf "$cases"' EXIT
echo "== writing the profile reader's table for reportctl"
"$native/profile_case_files" "$cases/table"
answers() {
  local -n command=$1
  for d in "$cases"/table/*/; do
    if [ -f "$d/windows-differs" ]; then continue; fi
    mapfile -d '' args < "$d/args"
    echo "== $(basename "$d")"
      (cd "$d" && "${command[@]}" profile "${args[@]}" 2>&1; echo "exit $?")
  done
}
linux=("$native/reportctl")
windows=(wine "$out/bin/reportctl.exe")
answers linux > "$cases/linux.txt"
answers windows > "$cases/windows.txt"
echo "== reportctl profile, native and under Wine, over the profile reader's table"
for f in "$cases"/table/*/windows-differs; do
  echo "   not compared: $(basename "$(dirname "$f")"): $(cat "$f")"
done
if ! diff -u "$cases/linux.txt" "$cases/windows.txt"; then status=1; fi
# Two empty answers agree: a table that wrote no case, or only cases Windows
# answers differently, compares nothing and must not pass.
compared=$(grep -c '^== ' "$cases/linux.txt" || true)
echo "   cases compared: $compared"
if [ "$compared" -eq 0 ]; then
  echo "test-windows: no case of the profile reader's table was compared" >&2
  status=1
fi

wineserver --kill || true
exit $status
