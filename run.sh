#!/usr/bin/env bash
# Installs what is missing, builds, registers the calendar component and starts the calculator.
source "$(dirname "$0")/scripts/setup.sh"
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
if [ -x "$BUILD_DIR/bin/regcomp" ] && [ -f "$BUILD_DIR/bin/liblunavex.so" ]; then
  "$BUILD_DIR/bin/regcomp" "$BUILD_DIR/bin/liblunavex.so" >/dev/null
fi
exec "$BUILD_DIR/bin/numbrix3" "$@"
