#!/usr/bin/env bash
# Runs the module under a private X display with the Orca screen reader,
# drives it with the keyboard and prints what Orca says, one line per
# utterance, each after the key that caused it. A manual check: listen to
# the report the way a screen reader user meets it, without a sound card.
#
# Usage: scripts/screen-reader-check.sh [Korean|English] [SELECTOR]
#        (defaults: Korean /reports12)
# Environment:
#   BUILD_DIR          build tree holding bin/reports (default: build)
#   SR_CHECK_SPEECH    also keep the timed speech log at this path
#   SR_CHECK_KEEP=1    keep the temporary directory (Orca and module output)
set -euo pipefail

language="${1:-Korean}"
selector="${2:-/reports12}"
case "$language" in
  Korean | English) ;;
  -h | --help)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
  *)
    echo "screen-reader-check: language must be Korean or English, not '$language'" >&2
    exit 2
    ;;
esac

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
reports="$build/bin/reports"
if [ ! -x "$reports" ]; then
  echo "screen-reader-check: $reports not found: build first (scripts/build.sh) or set BUILD_DIR" >&2
  exit 1
fi

# ---------------------------------------------------------------- packages
need_packages=()
command -v orca >/dev/null || need_packages+=(orca)
command -v Xvfb >/dev/null || need_packages+=(xvfb)
command -v openbox >/dev/null || need_packages+=(openbox)
command -v xdotool >/dev/null || need_packages+=(xdotool)
command -v dbus-launch >/dev/null || need_packages+=(dbus-x11)
[ -x /usr/libexec/at-spi-bus-launcher ] || need_packages+=(at-spi2-core)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || need_packages+=(python3-pyatspi)
if [ "${#need_packages[@]}" -gt 0 ]; then
  echo "== installing ${need_packages[*]}" >&2
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # No recommends: the speech is logged, not played, so no sound stack.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${need_packages[@]}" >&2
fi

# ---------------------------------------------------------------- cleanup
work="$(mktemp -d /tmp/screen-reader-check.XXXXXX)"
pids=()

ours() {  # processes that carry our private runtime directory in their environment
  local p
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" != "$$" ] || continue
    if { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$work/run"; then
      echo "${p#/proc/}"
    fi
  done
}

cleanup() {
  local status=$? p left
  trap - EXIT INT TERM
  # Started ones first, newest first, then anything a bus spawned for us.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    left="$(ours)"
    [ -n "$left" ] || break
    for p in $left; do kill "$p" 2>/dev/null || true; done
    sleep 0.3
  done
  for p in $(ours); do kill -9 "$p" 2>/dev/null || true; done
  if [ "${SR_CHECK_KEEP:-0}" = 1 ]; then
    echo "== kept $work" >&2
  else
    rm -rf "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "screen-reader-check: $*" >&2
  exit 1
}

# waits up to $1 seconds for the command after it to succeed
wait_for() {
  local seconds="$1" start
  shift
  start=$SECONDS
  until "$@" >/dev/null 2>&1; do
    ((SECONDS - start < seconds)) || return 1
    sleep 0.2
  done
}

mkdir -p "$work/run" "$work/config" "$work/data" "$work/cache" "$work/orca-prefs" "$work/store/Norvasta"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 # Orca's own words (roles, states) in English
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER

# ---------------------------------------------------------------- sample installation
# A copy of the sample console with the language asked for; sample/ stays as it is.
cp -r "$root/sample/console" "$work/console"
sed -i "s/^default=.*/default=$language/" "$work/console/Console.ini"
printf '[Software\\Norvasta\\Console]\r\nInstDir=%s\r\n' "$work/console" \
  >"$work/store/Norvasta/registry.ini"
export XDG_CONFIG_DIRS="$work/store"

# ---------------------------------------------------------------- X, buses, window manager
display=""
for n in $(seq 130 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || fail "no free X display between :130 and :199"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
wait_for 15 xdotool getdisplaygeometry || fail "Xvfb did not start on $display: $(cat "$work/xvfb.log")"

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# ---------------------------------------------------------------- Orca
# Orca's "speech" log gets a handler that writes each utterance with the time
# it was said, so every line can be put after the key that caused it. Orca
# logs what it says before handing it to the speech server; it gets none
# (speech-dispatcher aborts without a sound device and would be respawned).
speech_log="$work/speech.tsv"
: >"$speech_log"
cat >"$work/orca-logged.py" <<'PY'
import json, logging, runpy, sys, time
import orca.speech

class Timed(logging.Handler):
    def __init__(self, path):
        super().__init__()
        self.out = open(path, "a", encoding="utf-8", buffering=1)

    def emit(self, record):
        said = json.dumps(record.getMessage(), ensure_ascii=False)
        self.out.write("%.6f\t%s\t%s\n" % (time.time(), record.funcName, said))

logging.getLogger("speech").addHandler(Timed(sys.argv[1]))
orca.speech.init = lambda: None
sys.argv = ["orca"] + sys.argv[2:]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
# This Orca has its own display and buses: other developers' Orcas (found by
# process name) neither stop it nor are stopped by it.
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: None
sys.exit(launcher["main"]())
PY
/usr/bin/python3 "$work/orca-logged.py" "$speech_log" -u "$work/orca-prefs" >"$work/orca.log" 2>&1 &
pids+=($!)
orca_pid=$!

spoken() { wc -l <"$speech_log"; }
# Orca greets with "Screen reader on." once it listens.
if ! wait_for 40 test -s "$speech_log"; then
  kill -0 "$orca_pid" 2>/dev/null || echo "== Orca ended:" >&2
  tail -20 "$work/orca.log" >&2
  fail "Orca gave no speech within 40 s (output above); is the AT-SPI bus up? $(tail -3 "$work/atspi.log")"
fi

# ---------------------------------------------------------------- the module
markers="$work/keys.tsv"
mark() { printf '%s\t%s\n' "$(date +%s.%N)" "$1" >>"$markers"; }
mark "start"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
  "$reports" "$selector" >"$work/reports.log" 2>&1 &
pids+=($!)
reports_pid=$!
if ! window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$reports_pid" 2>/dev/null | head -1)" ||
  [ -z "$window" ]; then
  tail -20 "$work/reports.log" >&2
  fail "the module showed no window within 30 s (output above)"
fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window" || true

# Waits until Orca has been quiet for 0.8 s (at most 6 s) after a key.
settle() {
  local before now quiet=0 waited=0
  before="$(spoken)"
  sleep 0.4
  while ((waited < 60 && quiet < 8)); do
    now="$(spoken)"
    if [ "$now" = "$before" ]; then quiet=$((quiet + 1)); else quiet=0 before="$now"; fi
    sleep 0.1
    waited=$((waited + 1))
  done
  kill -0 "$reports_pid" 2>/dev/null || fail "the module ended during the check: $(tail -5 "$work/reports.log")"
}

press() {  # press KEY [LABEL]
  mark "${2:-$1}"
  xdotool key --clearmodifiers "$1"
  settle
}

settle
# Tab until Orca names a table (the page view), at most 30 stops.
found=""
for _ in $(seq 1 30); do
  count="$(spoken)"
  press Tab
  if tail -n +"$((count + 1))" "$speech_log" | grep -qE "'[^']*\btable\b"; then
    found=1
    break
  fi
done
[ -n "$found" ] || echo "== no Tab stop was spoken as a table; going on from where the focus is" >&2

press Down
press Down
press Right
press Right
press Left
press Home
press Next "Page_Down"
press Down
press ctrl+f "Ctrl+F"
mark "type Win"
xdotool type --delay 120 "Win"
settle
press Return
press Return "Return (again)"
press Escape
press F10
press Right
press Right
press Left
press Down
press Escape
press Escape
press alt "Alt (alone)"
press Escape

# ---------------------------------------------------------------- report
[ -z "${SR_CHECK_SPEECH:-}" ] || cp "$speech_log" "$SR_CHECK_SPEECH"
echo "== Orca's speech, $language, $selector (each line after the key that caused it)"
python3 - "$markers" "$speech_log" <<'PY'
import json, re, sys

marks = []
for line in open(sys.argv[1], encoding="utf-8"):
    t, label = line.rstrip("\n").split("\t", 1)
    marks.append((float(t), label))
said = []
for line in open(sys.argv[2], encoding="utf-8"):
    t, source, text = line.rstrip("\n").split("\t", 2)
    # Key and typed-character echo say the key again, not what it did.
    if source not in ("speakKeyEvent", "speakCharacter"):
        said.append((float(t), json.loads(text)))

# "SPEECH OUTPUT: 'text'" with a voice after it for capitals or links.
utterance = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\w+)?$", re.S)
printed = 0
for t, message in said:
    if t < marks[0][0]:
        continue  # Orca's own greeting, before the module started
    m = utterance.match(message)
    text = (m.group(1) if m else message).replace("\n", " ").strip()
    if not text:
        continue
    label = [l for s, l in marks if s <= t][-1]
    print("[%s] %s" % (label, text))
    printed += 1
if printed == 0:
    print("(Orca said nothing after the module started: is accessibility on for Qt,"
          " and is the window focused?)")
    sys.exit(3)
PY
