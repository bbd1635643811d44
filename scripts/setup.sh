# Shared by run.sh and test.sh: installs missing Debian packages, then configures and builds.
# Sourced, not run: sets ROOT and BUILD_DIR for the caller.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build"

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libpulse-dev libqt6opengl6-dev qt6-base-private-dev libfontconfig-dev
  dpkg-dev file) # cpack's DEB generator: dpkg-shlibdeps, file
RUN_PACKAGES=(fonts-wqy-microhei fonts-arphic-gbsn00lp fonts-arphic-uming fonts-liberation2 qt6-translations-l10n pulseaudio-utils dbus
  qt6-wayland) # a Wayland session without X
# pulseaudio here only for the tests' private pipe sink; the desktop's own server is sound_server_packages.
CHECK_PACKAGES=(xvfb xauth xdotool imagemagick openbox espeak-ng sox dbus libmuparser-dev libicu-dev libxcb1-dev
  pulseaudio desktop-file-utils appstream lintian liblunar-date-dev python3-pyatspi at-spi2-core clang libclang-rt-14-dev
  locales weston xwayland gnumeric) # gnumeric: ssconvert opens the exported tape as a spreadsheet would
# The locales the tests run the windows in (the fonts must not change with the language), and
# one with a decimal comma for the spreadsheet that reads the exported tape.
TEST_LOCALES=(zh_CN.UTF-8 de_DE.UTF-8)
# Peers that bench/cli/compare_eval.sh times nbx3 against.
BENCH_PEERS=(hyperfine qalc bc)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# pulseaudio, unless the desktop already has a PulseAudio-compatible server (PipeWire's or
# PulseAudio's own, running or installed).
sound_server_packages() {
  if pactl info >/dev/null 2>&1 || installed pipewire-pulse || installed pulseaudio; then
    return 0
  fi
  echo pulseaudio
}

install_missing() {
  local missing=()
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
}

# Generates each given locale (as "zh_CN.UTF-8") that the system does not have yet.
generate_missing_locales() {
  local missing=()
  for l in "$@"; do
    local short="${l%%.*}.$(echo "${l#*.}" | tr -d '-' | tr '[:upper:]' '[:lower:]')"
    locale -a 2>/dev/null | grep -qx "$short" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Generating locales: ${missing[*]}"
  for l in "${missing[@]}"; do
    as_root sed -i "s/^# *\($l .*\)/\1/" /etc/locale.gen
    grep -q "^$l " /etc/locale.gen || echo "$l ${l#*.}" | as_root tee -a /etc/locale.gen >/dev/null
  done
  as_root locale-gen
}

configure_and_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    local launcher=()
    # Rebuilds of several trees (release, sanitizers, package) share one compiler cache where there is one.
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
