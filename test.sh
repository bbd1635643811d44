#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
#   ./test.sh                  every test; under CI (CI=true) each fuzz target for 30 s too
#   ./test.sh --fuzz SECONDS   only the fuzz targets, each for SECONDS
source "$(dirname "$0")/scripts/setup.sh"
source "$ROOT/scripts/fuzz.sh"
FUZZ_SECONDS=""
if [ "${1:-}" = "--fuzz" ]; then
  FUZZ_SECONDS="${2:-}"
  [[ "$FUZZ_SECONDS" =~ ^[1-9][0-9]*$ ]] || { echo "usage: ./test.sh [--fuzz SECONDS]" >&2; exit 2; }
  install_missing "${BUILD_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"
  build_fuzzers
  run_fuzzers "$FUZZ_SECONDS"
  exit
fi
[ "${CI:-}" = "true" ] && FUZZ_SECONDS=30

install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"
generate_missing_locales "${TEST_LOCALES[@]}"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
# The whole suite once more under AddressSanitizer and UBSan: on two cores its build takes
# about 5 minutes and its tests under half a minute, well inside CI's budget.
SANITIZE_DIR="$ROOT/build-asan"
configure_and_build "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=Debug -DNUMBRIX3_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
[ -n "$FUZZ_SECONDS" ] && build_fuzzers

RUNTIME="$(mktemp -d)"
export XDG_RUNTIME_DIR="$RUNTIME" QT_QPA_PLATFORM=offscreen NUMBRIX3_REGISTRY="$RUNTIME/registry.ini" \
  XDG_STATE_HOME="$RUNTIME/state"
source "$ROOT/scripts/pulse.sh"
cleanup() { stop_pipe_sink; rm -rf "$RUNTIME"; }
trap cleanup EXIT
start_pipe_sink "$RUNTIME"

status=0
dbus-run-session -- ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" || status=1
# Qt keeps some allocations to the end of the process by design: leaks are not checked.
ASAN_OPTIONS=detect_leaks=0 dbus-run-session -- ctest --test-dir "$SANITIZE_DIR" --output-on-failure -j "$(nproc)" \
  || status=1
if [ -n "$FUZZ_SECONDS" ]; then
  run_fuzzers "$FUZZ_SECONDS" || status=1
fi
exit $status
