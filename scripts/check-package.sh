#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it the way Debian
# and a user would:
#   - lintian: no error, and no warning that the package's overrides file
#     does not explain (every override carries a reason);
#   - desktop-file-validate on the desktop entry, appstreamcli on the
#     AppStream metadata, both as the package installs them;
#   - the package unpacked into a temporary root (dpkg -x): both programs run
#     from there, reportctl answers against a machine store written for the
#     check, and the module finds its viewer control in the package's private
#     folder and paints a report page.
# A check whose tool is missing is skipped with a message saying so, except
# the exported PDF's: without pdfinfo the check fails.
# Exit status: 0 every check that ran passed, 1 a check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD

scripts/package.sh >/dev/null
debs=(build-package/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "check-package: expected one .deb in build-package/, found: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
upstream_version=${version%-*}
echo "== $deb ($package $version)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "check-package: FAILED: $*" >&2; failed=1; }
skip() { echo "check-package: skipped: $1 is not installed ($2); scripts/install-deps.sh installs it"; }

# --- lintian -----------------------------------------------------------------
overrides=packaging/debian/lintian-overrides
# An override without a comment line right above it explains nothing.
if awk 'NF && !/^#/ && prev !~ /^#/ { print FILENAME ":" NR ": override without a reason: " $0; bad=1 }
        { prev=$0 } END { exit bad }' "$overrides" >&2; then :; else
  fail "every lintian override needs a comment line with its reason above it"
fi
if command -v lintian >/dev/null; then
  echo "== lintian"
  # Root may run lintian only when it says so.
  if lintian --allow-root --fail-on error,warning --display-info --info "$deb" >"$work/lintian.txt" 2>&1; then
    sed 's/^/   /' "$work/lintian.txt"
    echo "lintian: no error, no unexplained warning"
  else
    cat "$work/lintian.txt" >&2
    fail "lintian"
  fi
  if grep -E '^[EWI]: .*(unused-override|mismatched-override)' "$work/lintian.txt" >&2; then
    fail "lintian overrides that match nothing: remove them"
  fi
else
  skip lintian "the Debian package checker"
fi

# --- the package unpacked into a temporary root -------------------------------
unpacked=$work/root
dpkg-deb -x "$deb" "$unpacked"
share=$unpacked/usr/share

if command -v desktop-file-validate >/dev/null; then
  echo "== desktop-file-validate"
  desktop-file-validate "$share/applications/$package.desktop" || fail "desktop-file-validate"
else
  skip desktop-file-validate "desktop-file-utils"
fi

if command -v appstreamcli >/dev/null; then
  echo "== appstreamcli validate"
  appstreamcli validate --no-net --explain "$share"/metainfo/*.metainfo.xml || fail "appstreamcli validate"
else
  skip appstreamcli "appstream"
fi

echo "== the programs from $unpacked"
bin=$unpacked/usr/bin
expect_output() {  # NAME EXPECTED COMMAND...
  local name=$1 expected=$2 actual status=0
  shift 2
  actual=$("$@" 2>"$work/stderr") || status=$?
  if [ $status -ne 0 ]; then
    fail "$name: exit status $status: $(cat "$work/stderr")"
  elif [ "$actual" != "$expected" ]; then
    fail "$name: printed"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
  else
    echo "ok: $name"
  fi
}
expect_output "reportctl --version" "reportctl $upstream_version" "$bin/reportctl" --version
expect_output "reports --version" "reports $upstream_version" \
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/reports" --version

# A machine store of the check's own, pointing at the packaged sample installation.
inst=$share/$package/sample
mkdir -p "$work/xdg/Norvasta"
printf '[Software\\Norvasta\\Console]\r\nInstDir=%s\r\n' "$inst" >"$work/xdg/Norvasta/registry.ini"
export XDG_CONFIG_DIRS=$work/xdg
expected_params="repository_agent.type=FROM_LOCAL
repository_agent.local.root_path=$inst\\Norvasta_Report\\KO
connection.reportname=/TVR_Hardware.ozr
connection.pcount=3
connection.args1=nvdata=$inst\\Norvasta_Report\\TVR_Hardware.txt
connection.args2=nvfield=^NVFIELD^
connection.args3=nvline=^NVLINE^
viewer.useoutborder=false
viewer.usestatusbar=false
viewer.bgcolor=ffffff
viewer.viewmode=fittoframe
viewer.namespace=Norvasta_Report\\ozviewer
toolbar.all=true"
expect_output "reportctl params /reports0" "$expected_params" "$bin/reportctl" params /reports0

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
if "$bin/reportctl" export /reports12 -o "$work/virus-groups.pdf" && [ -s "$work/virus-groups.pdf" ]; then
  if ! command -v pdfinfo >/dev/null; then
    fail "pdfinfo is not installed (poppler-utils; scripts/install-deps.sh installs it): the exported PDF is unchecked"
  elif pdfinfo "$work/virus-groups.pdf" >/dev/null; then
    echo "ok: reportctl export /reports12 -o virus-groups.pdf"
  else
    fail "the exported PDF does not open in pdfinfo"
  fi
else
  fail "reportctl export from the package"
fi

# The module paints its first page only when it found the control in the
# package's private folder and the control read the sample report.
expect_output "reports /reports12 paints a page with the packaged control" "first-page-painted" \
  env HOME="$work/home" REPORTS_EXIT_AFTER_FIRST_PAGE=1 timeout 120 "$bin/reports" /reports12

if [ $failed -ne 0 ]; then
  echo "check-package: some checks failed" >&2
  exit 1
fi
echo "check-package: all checks that ran passed"
