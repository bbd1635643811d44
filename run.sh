#!/usr/bin/env bash
# Installs what is missing, builds, registers the calendar component and starts the calculator.
# ./run.sh --package builds the Debian package instead and prints its path.
source "$(dirname "$0")/scripts/setup.sh"
if [ "${1:-}" = "--package" ]; then
  install_missing "${BUILD_PACKAGES[@]}"
  configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
  (cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
  ls "$BUILD_DIR"/numbrix3_*_amd64.deb
  exit 0
fi
# shellcheck disable=SC2046 # sound_server_packages prints zero or one word
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" $(sound_server_packages)
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
if [ -x "$BUILD_DIR/bin/regcomp" ] && [ -f "$BUILD_DIR/bin/liblunavex.so" ]; then
  "$BUILD_DIR/bin/regcomp" "$BUILD_DIR/bin/liblunavex.so" >/dev/null
fi
exec "$BUILD_DIR/bin/numbrix3" "$@"
