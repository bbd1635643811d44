#!/usr/bin/env bash
# Installs what is missing, builds, registers the calendar component and starts the calculator.
# ./run.sh --package builds the Debian package instead and prints its path.
source "$(dirname "$0")/scripts/setup.sh"
if [ "${1:-}" = "--package" ]; then
  install_missing "${BUILD_PACKAGES[@]}"
  # A tree of its own, with Debian's hardening flags (PIE, RELRO, BIND_NOW, fortified calls,
  # stack protector) and without the tests and benchmarks.
  PACKAGE_DIR="$ROOT/build-package"
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  configure_and_build "$PACKAGE_DIR" -DCMAKE_BUILD_TYPE=Release -DNUMBRIX3_TESTS=OFF -DNUMBRIX3_BENCH=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
  (cd "$PACKAGE_DIR" && cpack -G DEB >/dev/null)
  ls "$PACKAGE_DIR"/numbrix3_*_amd64.deb
  exit 0
fi
# shellcheck disable=SC2046 # sound_server_packages prints zero or one word
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" $(sound_server_packages)
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
if [ -x "$BUILD_DIR/bin/regcomp" ] && [ -f "$BUILD_DIR/bin/liblunavex.so" ]; then
  "$BUILD_DIR/bin/regcomp" "$BUILD_DIR/bin/liblunavex.so" >/dev/null
fi
exec "$BUILD_DIR/bin/numbrix3" "$@"
