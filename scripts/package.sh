#!/usr/bin/env bash
# Builds the release Debian package into build-package/:
#   build-package/norvasta-reports_<version>-<revision>_<arch>.deb
# The build directory is kept, so a second run only rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Debian's own compiler and linker flags (hardening included), as a Debian
# package build would set them; without debug information, which the
# package strips anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cflags=${cflags//-g /}
ldflags=$(dpkg-buildflags --get LDFLAGS)

generator=()
if [ ! -f build-package/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build-package "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_STRIP="$PWD/packaging/debian/strip.sh" \
  -DREPORTS_BUILD_TESTS=OFF -DREPORTS_DEBIAN_PACKAGE=ON \
  -DCMAKE_CXX_FLAGS="$cflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j"$(nproc)"

rm -f build-package/*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/*.deb
