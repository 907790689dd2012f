# Shared by ./pos: installing what is missing and building.
BUILD_DIR="${POS_BUILD_DIR:-$POS_ROOT/build}"

# Debian packages the build and the suites need.
APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates ccache
  libgtest-dev libbenchmark-dev nlohmann-json3-dev tzdata
  emscripten node-acorn clang-14 libclang-rt-14-dev
  libqrencode-dev libpng-dev libpango1.0-dev libcairo2-dev fonts-noto-core
  libwebkit2gtk-4.1-dev libgtk-3-dev libcups2-dev cups cups-daemon cups-client libssl-dev libbrotli-dev
  libboost-dev libsqlite3-dev sqlite3 chromium
  xvfb xauth dbus dbus-x11 librsvg2-bin x11-utils x11-xserver-utils tigervnc-standalone-server xdotool imagemagick
  poppler-utils zbar-tools
  libsecret-1-dev gnome-keyring
)

# Parallel jobs for builds and CTest; POS_JOBS caps them on a shared machine.
pos_jobs() { echo "${POS_JOBS:-$(nproc)}"; }

log() { printf '[pos] %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

pos_install() {
  local missing=()
  for p in "${APT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  if [ "${#missing[@]}" -gt 0 ]; then
    log "installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
  if [ -f "$POS_ROOT/ui/package-lock.json" ]; then
    local stamp="$POS_ROOT/ui/node_modules/.pos-lock"
    if [ ! -f "$stamp" ] || ! cmp -s "$POS_ROOT/ui/package-lock.json" "$stamp"; then
      log "npm ci (ui)"
      (cd "$POS_ROOT/ui" && npm ci --no-audit --no-fund --loglevel=error >&2)
      cp "$POS_ROOT/ui/package-lock.json" "$stamp"
    fi
  fi
}

# Emscripten's JavaScript tools need the Node modules of Debian's node-acorn.
acorn_node_path() {
  local dir
  dir="$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E '/node_modules$|/nodejs$' || true)"
  echo "${dir:-/usr/share/nodejs}"
}

pos_build() {
  export NODE_PATH="$(acorn_node_path)${NODE_PATH:+:$NODE_PATH}"
  # The ui's build and tests take engine.wasm from this build folder.
  export PANTROVA_WASM_DIR="${PANTROVA_WASM_DIR:-$BUILD_DIR/wasm}"
  local jobs
  jobs="$(pos_jobs)"
  # The external projects' own builds (WebAssembly, fuzz) take the same job count.
  export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
  # ccache, when installed, in front of every compiler: CMake takes the launcher
  # from the environment when it configures this build and its external projects
  # (WebAssembly, fuzz). Paths under the checkout hash alike from any clone.
  if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$POS_ROOT}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  fi
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    log "configuring $BUILD_DIR"
    cmake -S "$POS_ROOT" -B "$BUILD_DIR" -G Ninja >&2
  fi
  # The build also runs the ui's production build (into $BUILD_DIR/ui-dist)
  # and packs it into the desktop host.
  log "building native and WebAssembly targets and the ui"
  cmake --build "$BUILD_DIR" -j "$jobs" >&2
}
