#!/usr/bin/env bash
# `nbx3 lunar` as a whole process beside `nbx3 eval` (hyperfine; the goal is within 1.5 times),
# and the libraries the dynamic loader initialises for it: Qt Core and the control, no Qt Gui
# or Widgets. The control is registered into a private registry for the run.
# Usage: bench/lunavex/compare_lunar.sh [BUILD_DIR]
source "$(dirname "$0")/../../scripts/setup.sh"
install_missing hyperfine
BIN="${1:-build}/bin"
NBX3="$BIN/nbx3"
REGISTRY_DIR="$(mktemp -d)"
trap 'rm -rf "$REGISTRY_DIR"' EXIT
export NUMBRIX3_REGISTRY="$REGISTRY_DIR/registry.ini"
"$BIN/regcomp" "$BIN/liblunavex.so" >/dev/null

"$NBX3" lunar 2024-02-10
echo "Qt and component libraries that nbx3 lunar initialises:"
LD_DEBUG=libs "$NBX3" lunar 2024-02-10 2>&1 >/dev/null | sed -n 's/.*calling init: //p' | grep -E 'Qt6|lunavex|component' \
  | sed 's/^/  /'
hyperfine -N --style none --warmup 10 --runs 100 --export-markdown "$REGISTRY_DIR/times.md" \
  "$NBX3 lunar 2024-02-10" \
  "$NBX3 eval '12*3+4/5'"
cat "$REGISTRY_DIR/times.md"
