#!/usr/bin/env bash
# Start-up of numbrix3 beside a minimal Qt Widgets window with the same kinds of widgets, under
# a private Xvfb, in one run, the two programs started by turns.
# Usage: bench/startup/measure_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
BIN="${1:-build}/bin"
RUNS="${2:-15}"
RUNTIME="$(mktemp -d)"
export XDG_RUNTIME_DIR="$RUNTIME" NUMBRIX3_REGISTRY="$RUNTIME/registry.ini" XDG_STATE_HOME="$RUNTIME/state"
DISPLAY_NUMBER=$((90 + RANDOM % 100))
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
# A sound server as on a desktop, so the device check finds an output.
source "$(dirname "$0")/../../scripts/pulse.sh"
trap 'stop_pipe_sink; kill $XVFB 2>/dev/null; rm -rf "$RUNTIME"' EXIT
start_pipe_sink "$RUNTIME"
sleep 0.5
export DISPLAY=":$DISPLAY_NUMBER"
"$BIN/startup_probe" "$RUNS" "$(cd "$BIN" && pwd)/first_frame_marker.so" "$BIN/minimal_window" "$BIN/numbrix3"
