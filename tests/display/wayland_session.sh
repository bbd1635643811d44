#!/usr/bin/env bash
# The real program in a Wayland session (XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY set) under
# a real compositor, weston's headless backend:
#   - with Xwayland at hand (DISPLAY set) it runs on X, and never speaks Wayland;
#   - QT_QPA_PLATFORM=wayland set by the user still wins;
#   - without X it runs on Wayland and keeps running.
# The platform is read from the outside: the X server lists the program's window, and
# libwayland's own protocol trace (WAYLAND_DEBUG=client) shows a Wayland connection.
#   tests/display/wayland_session.sh PATH_TO_numbrix3 QT_PLUGIN_FOLDER
# 77 where weston, Xwayland, xdotool or Qt's Wayland platform (qt6-wayland) is missing.
set -uo pipefail
program="${1:?usage: wayland_session.sh PATH_TO_numbrix3 QT_PLUGIN_FOLDER}"
plugins="${2:?usage: wayland_session.sh PATH_TO_numbrix3 QT_PLUGIN_FOLDER}"
for tool in weston Xwayland xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null ||
  { echo "SKIP: Qt's Wayland platform is not installed (qt6-wayland)"; exit 77; }

scratch="$(mktemp -d)"
children=()
cleanup() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${children[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls a command until it succeeds, for at most the given seconds.
within() {
  local seconds="$1"; shift
  local until=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.2
  done
}

# Starts weston in a runtime folder of its own. Sets WESTON_RUNTIME, and WESTON_DISPLAY to
# the X display of its Xwayland when asked for one.
start_weston() {
  local name="$1" xwayland="$2"
  WESTON_RUNTIME="$scratch/$name"
  mkdir -m 700 "$WESTON_RUNTIME"
  local args=(--backend=headless-backend.so --socket="$name" --width=1280 --height=1024
    --log="$WESTON_RUNTIME/weston.log")
  [ "$xwayland" = yes ] && args+=(--xwayland)
  XDG_RUNTIME_DIR="$WESTON_RUNTIME" weston "${args[@]}" >"$WESTON_RUNTIME/weston.out" 2>&1 &
  children+=($!)
  within 10 test -S "$WESTON_RUNTIME/$name" || { echo "weston did not start" >&2; return 1; }
  if [ "$xwayland" = yes ]; then
    within 10 grep -q 'xserver listening on display' "$WESTON_RUNTIME/weston.log" ||
      { echo "weston started no Xwayland" >&2; return 1; }
    WESTON_DISPLAY="$(grep -o 'xserver listening on display :[0-9]*' "$WESTON_RUNTIME/weston.log" | grep -o ':[0-9]*$' | tail -n 1)"
  fi
}

# Starts the program in the session on the compositor's socket, with a Wayland session type
# and whatever else the case adds (DISPLAY, QT_QPA_PLATFORM). Sets PROGRAM_PID and PROGRAM_LOG.
start_program() {
  local socket="$1" name="$2"; shift 2
  PROGRAM_LOG="$scratch/$name.stderr"
  env -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$WESTON_RUNTIME" WAYLAND_DISPLAY="$socket" \
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client NUMBRIX3_REGISTRY="$scratch/registry.ini" \
    XDG_STATE_HOME="$scratch/state-$name" HOME="$scratch" "$@" "$program" 2>"$PROGRAM_LOG" >/dev/null &
  PROGRAM_PID=$!
  children+=("$PROGRAM_PID")
}

speaks_wayland() { grep -q 'wl_display@1\.get_registry' "$PROGRAM_LOG" 2>/dev/null; }
window_on_x() { DISPLAY="$1" xdotool search --onlyvisible --class numbrix3 >/dev/null 2>&1; }

# 1. Xwayland at hand: X.
start_weston wl-x yes || exit 1
display="$WESTON_DISPLAY"
start_program wl-x at-hand DISPLAY="$display"
within 20 window_on_x "$display" || fail "with Xwayland at hand, no window of the program on $display"
speaks_wayland && fail "with Xwayland at hand, the program spoke Wayland"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "with Xwayland at hand, the program ended"
kill "$PROGRAM_PID" 2>/dev/null
wait "$PROGRAM_PID" 2>/dev/null

# 2. The user's own choice wins, X or no X.
start_program wl-x user-choice DISPLAY="$display" QT_QPA_PLATFORM=wayland
within 20 speaks_wayland || fail "QT_QPA_PLATFORM=wayland was not followed"
sleep 1
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "on Wayland by the user's choice, the program ended"
window_on_x "$display" && fail "on Wayland by the user's choice, a window of the program is on X"
kill "$PROGRAM_PID" 2>/dev/null
wait "$PROGRAM_PID" 2>/dev/null

# 3. No X: Wayland, with what it allows.
start_weston wl-only no || exit 1
start_program wl-only no-x
within 20 speaks_wayland || fail "without X, the program did not connect to the compositor"
within 20 grep -q 'xdg_toplevel@[0-9]*\.set_title' "$PROGRAM_LOG" || fail "without X, the program showed no window"
sleep 1
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "without X, the program ended: $(grep -v '^\[' "$PROGRAM_LOG" | tail -n 3)"
kill "$PROGRAM_PID" 2>/dev/null
wait "$PROGRAM_PID" 2>/dev/null # one program per session: the next must not find this one

# 4. On X in the Wayland session, the program places its windows: the report opens right below
# the main window. weston's own X window manager places X windows itself, as it likes, so the
# X server here is a rootful Xwayland under weston with openbox managing its windows.
geometry() { DISPLAY="$1" xdotool getwindowgeometry --shell "$2" | sed -n 's/^\([XYWIDTHEG]*\)=/\1=/p'; }
if ! command -v openbox >/dev/null; then
  echo "openbox is not installed: the placement on X is not checked"
elif [ -z "${PULSE_SERVER:-}" ]; then
  # Without one the program says at start that there is no sound card, in a box that holds
  # the mouse.
  echo "PULSE_SERVER is not set (test.sh's sound server): the placement on X is not checked"
else
  XDG_RUNTIME_DIR="$WESTON_RUNTIME" WAYLAND_DISPLAY=wl-only Xwayland -displayfd 1 -nolisten tcp \
    >"$WESTON_RUNTIME/xwayland.display" 2>"$WESTON_RUNTIME/xwayland.log" &
  children+=($!)
  within 10 test -s "$WESTON_RUNTIME/xwayland.display" || fail "rootful Xwayland did not start"
  rootful=":$(head -n 1 "$WESTON_RUNTIME/xwayland.display")"
  mkdir -p "$scratch/openbox"
  DISPLAY="$rootful" HOME="$scratch/openbox" XDG_CONFIG_HOME="$scratch/openbox" \
    openbox --startup "touch '$scratch/openbox/ready'" >/dev/null 2>&1 &
  children+=($!)
  within 10 test -e "$scratch/openbox/ready" || fail "openbox did not start"
  start_program wl-only placed DISPLAY="$rootful"
  within 20 window_on_x "$rootful" || fail "on the rootful Xwayland, no window of the program"
  main="$(DISPLAY="$rootful" xdotool search --onlyvisible --class numbrix3 | head -n 1)"
  # "列表", the tape command that shows the report, in window pixels.
  DISPLAY="$rootful" xdotool mousemove --window "$main" 577 181 click 1
  report_on_x() { DISPLAY="$rootful" xdotool search --onlyvisible --name '汇总报告' >/dev/null 2>&1; }
  if within 10 report_on_x; then
    report="$(DISPLAY="$rootful" xdotool search --onlyvisible --name '汇总报告' | head -n 1)"
    sleep 0.5 # the placement after the first frame
    eval "$(geometry "$rootful" "$main" | sed 's/^/main_/')"
    eval "$(geometry "$rootful" "$report" | sed 's/^/report_/')"
    below=$((report_Y - main_Y - main_HEIGHT))
    shift_x=$((report_X - main_X))
    # Below the main window's frame by the report's title bar at most, at the same left edge.
    if [ "$below" -lt 0 ] || [ "$below" -gt 40 ] || [ "$shift_x" -lt 0 ] || [ "$shift_x" -gt 8 ]; then
      fail "the report is not below the main window: main $main_X,$main_Y ${main_WIDTH}x$main_HEIGHT, report $report_X,$report_Y"
    fi
  else
    fail "the report window did not open"
  fi
  speaks_wayland && fail "on the rootful Xwayland, the program spoke Wayland"
fi

[ "$failures" -eq 0 ] && echo "PASS: X where it is at hand, the user's choice, Wayland without X, placement on X"
exit $((failures > 0))
