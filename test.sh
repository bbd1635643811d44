#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
source "$(dirname "$0")/scripts/setup.sh"
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
# The calendar component and its tests once more under AddressSanitizer and UBSan.
configure_and_build "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DNUMBRIX3_ONLY_LUNAVEX=ON \
  -DNUMBRIX3_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

RUNTIME="$(mktemp -d)"
export XDG_RUNTIME_DIR="$RUNTIME" QT_QPA_PLATFORM=offscreen NUMBRIX3_REGISTRY="$RUNTIME/registry.ini" \
  XDG_STATE_HOME="$RUNTIME/state"
source "$ROOT/scripts/pulse.sh"
cleanup() { stop_pipe_sink; rm -rf "$RUNTIME"; }
trap cleanup EXIT
start_pipe_sink "$RUNTIME"

status=0
dbus-run-session -- ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" || status=1
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$ROOT/build-sanitize" --output-on-failure -j "$(nproc)" || status=1
exit $status
