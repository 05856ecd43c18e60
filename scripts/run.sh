#!/usr/bin/env bash
# Builds the module and runs it on the bundled sample installation.
# Usage: scripts/run.sh [SELECTOR]   (default /reports12)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
selector="${1:-/reports12}"

# A machine store of our own whose InstDir points at sample/console.
store_dir="$PWD/build/sample-store"
mkdir -p "$store_dir/Norvasta"
printf '[Software\\Norvasta\\Console]\r\nInstDir=%s\r\n' "$PWD/sample/console" \
  > "$store_dir/Norvasta/registry.ini"
export XDG_CONFIG_DIRS="$store_dir"

echo "== reportctl config $selector"
build/bin/reportctl config "$selector" || true

# The module ends without a window when it declines the start (status 2).
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/reports "$selector"
fi
echo "== no display: running under xvfb-run (a virtual screen)"
exec xvfb-run -a -s "-screen 0 1280x900x24" build/bin/reports "$selector"
