#!/usr/bin/env bash
# Takes the screenshot that the README and the AppStream data show: the built program on a
# private X server with a private sound server, a few figures typed on its tape.
#   scripts/take_screenshot.sh [OUTPUT.png]     (default docs/screenshot.png; needs ./run.sh's build)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/docs/screenshot.png}"
PROGRAM="$ROOT/build/bin/numbrix3"
[ -x "$PROGRAM" ] || { echo "take_screenshot.sh: build the program first (./run.sh)" >&2; exit 1; }
for tool in Xvfb xdotool import dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "take_screenshot.sh: $tool is missing (scripts/setup.sh CHECK_PACKAGES)" >&2; exit 1; }
done

RUNTIME="$(mktemp -d)"
chmod 700 "$RUNTIME"
export XDG_RUNTIME_DIR="$RUNTIME" XDG_STATE_HOME="$RUNTIME/state" XDG_DATA_HOME="$RUNTIME/data" \
  NUMBRIX3_REGISTRY="$RUNTIME/registry.ini" LANG=zh_CN.UTF-8 QT_QPA_PLATFORM=xcb
source "$ROOT/scripts/pulse.sh"
DISPLAY_NUMBER=97
Xvfb ":$DISPLAY_NUMBER" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
cleanup() { stop_pipe_sink; kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$RUNTIME"; }
trap cleanup EXIT
export DISPLAY=":$DISPLAY_NUMBER"
start_pipe_sink "$RUNTIME"
"$ROOT/build/bin/regcomp" "$ROOT/build/bin/liblunavex.so" >/dev/null

dbus-run-session -- bash -c '
  "$0" & program=$!
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --class numbrix3 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "take_screenshot.sh: no window" >&2; kill $program; exit 1; }
  sleep 1
  xdotool windowfocus --sync "$window"
  for line in "1280*3" "45.5+18.25" "1000/8"; do
    xdotool type --delay 60 "$line"; xdotool key Return; sleep 1.5
  done
  xdotool key F10; sleep 1.5
  import -window "$window" "$1"
  kill $program; wait $program 2>/dev/null || true
' "$PROGRAM" "$OUT"
echo "$OUT"
