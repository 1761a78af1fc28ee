# Sourced by the build scripts: installs whichever Debian packages are missing, and says how many
# compile jobs to run.

# VORMEX_JOBS when set (a machine shared with others), else one per core.
vormex_jobs() {
  echo "${VORMEX_JOBS:-$(nproc)}"
}

vormex_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and playing need.
VORMEX_BUILD_PACKAGES=(g++ cmake make qt6-base-dev libgl-dev libxcb1-dev libxkbcommon-x11-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra)
# What a configure with its tests (the default, the README's build) needs on top: the README's
# apt-get line is these two lists, and the Debian package builds with them.
VORMEX_UNIT_TEST_PACKAGES=(libgtest-dev zlib1g-dev)
# What the Debian package's build (debian/) and its checks need on top.
VORMEX_DEBIAN_PACKAGES=(build-essential debhelper dpkg-dev lintian diffoscope-minimal)
# What the other tests and benchmarks need on top.
VORMEX_TEST_PACKAGES=(libbenchmark-dev xvfb xauth openbox xdotool libxtst-dev wmctrl imagemagick x11-utils desktop-file-utils appstream man-db clang libclang-rt-14-dev devscripts librsvg2-bin weston xwayland qt6-wayland)
# What bench/run needs on top: the SDL2 floor, the X damage counter, the harness itself.
VORMEX_BENCH_PACKAGES=(libsdl2-dev libsdl2-ttf-dev libxdamage-dev python3)
# What the Windows program's cross build and its installer need (scripts/windows), and its tests
# under Wine on top.
VORMEX_WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix nsis python3)
VORMEX_WINDOWS_TEST_PACKAGES=(googletest wine wine64 fonts-wine osslsigncode openssl git)
# What the web build needs (Debian's emscripten brings clang, lld, binaryen and node; esbuild minifies the
# page's scripts and style), and what its tests in a real browser need on top.
VORMEX_WEB_PACKAGES=(emscripten esbuild cmake make)
VORMEX_WEB_TEST_PACKAGES=(chromium chromium-driver firefox-esr fonts-dejavu-core fonts-dejavu-extra)

# npm from Debian only where the machine has none: a node installed from elsewhere brings its own.
vormex_install_npm() {
  command -v npm >/dev/null 2>&1 || vormex_install_missing npm
}
