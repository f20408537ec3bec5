# Shared by scripts/run, scripts/test and scripts/wine-exec. Source it; do not run it.
set -euo pipefail

VARNHOLT_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VARNHOLT_BUILD=${VARNHOLT_BUILD_DIR:-$VARNHOLT_TOP/build}
export WINEDEBUG=-all
# No Mono or Gecko install prompts: nothing here needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

VARNHOLT_PACKAGES=(
  cmake ninja-build g++ make python3
  g++-mingw-w64-i686-win32 mingw-w64-i686-dev
  wine wine32:i386 wine64 xvfb xauth x11-utils imagemagick
  zlib1g-dev libz-mingw-w64-dev googletest
  nsis openssl nlohmann-json3-dev
)

# Installs the Debian packages that are missing; does nothing on a prepared machine.
ensure_packages() {
  local missing=() pkg
  for pkg in "${VARNHOLT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures the Windows build in the folder given (default build/windows), with any
# further cmake options.
configure_windows() {
  local tree=${1:-$VARNHOLT_BUILD/windows}
  shift || true
  cmake -S "$VARNHOLT_TOP" -B "$tree" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$VARNHOLT_TOP/cmake/mingw-i686.cmake" "$@" >/dev/null
}

# Configures and builds the native and the Windows build.
build_all() {
  local jobs=${VARNHOLT_JOBS:-$(nproc)}
  cmake -S "$VARNHOLT_TOP" -B "$VARNHOLT_BUILD/native" -G Ninja >/dev/null
  cmake --build "$VARNHOLT_BUILD/native" -j "$jobs"
  configure_windows
  cmake --build "$VARNHOLT_BUILD/windows" -j "$jobs"
}

# Builds the program folder dist/ of the Windows build and nothing else.
build_program_folder() {
  configure_windows
  cmake --build "$VARNHOLT_BUILD/windows" -j "${VARNHOLT_JOBS:-$(nproc)}" --target dist
}

VARNHOLT_STARTED_PIDS=()
VARNHOLT_SERVED_PREFIXES=()
# Gives this shell an X display: the caller's, or an Xvfb of its own.
ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  VARNHOLT_STARTED_PIDS+=($!)
  export DISPLAY=":$n"
  local i
  for i in $(seq 50); do
    xwininfo -root >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# Creates the project's Wine prefix once: 32-bit, Windows XP mode, only drive C:,
# and the profile folders that Wine links to the Linux home made plain folders.
# With "win64" as the second argument: a 64-bit prefix in Windows 10 mode, sandboxed
# alike, where the 32-bit programs run under WOW64 as on 64-bit Windows.
ensure_prefix() {
  local prefix=$1 arch=${2:-win32} version=winxp
  [ "$arch" = win64 ] && version=win10
  export WINEPREFIX=$prefix WINEARCH=$arch
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.varnholt-sandbox" ]; then
      rm -rf "$prefix"
      wineboot -i >/dev/null 2>&1
      wineserver -w
      wine reg add 'HKCU\Software\Wine' /v Version /d $version /f >/dev/null 2>&1
      wineserver -w
      rm -f "$prefix/dosdevices/z:"
      touch "$prefix/.varnholt-sandbox"
    fi
    # Every folder link below the profiles (some lie deep, such as AppData's
    # Templates) becomes a plain folder, so nothing walks into the Linux home.
    local link
    while IFS= read -r link; do
      rm -f "$link"
      mkdir -p "$link"
    done < <(find "$prefix/drive_c/users" -type l)
    # With no window manager on the display, a managed window waits two seconds
    # for one at every hide or destroy; unmanaged windows do not.
    if [ ! -f "$prefix/.varnholt-unmanaged" ]; then
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
      wineserver -w
      touch "$prefix/.varnholt-unmanaged"
    fi
  ) 9>"$prefix.lock"
}

# Keeps one wineserver alive for the run so each Windows program starts quickly.
# Wine's own services are started here, away from the output pipes of the tests,
# which would otherwise stay open as long as those services run.
start_wineserver() {
  # Fails when a server of this prefix runs already (another run's): then that one serves.
  wineserver -p 2>/dev/null || true
  VARNHOLT_SERVED_PREFIXES+=("$WINEPREFIX")
  warm_wine
  hold_desktop
  export VARNHOLT_WINE_WARM=1
}

# Wine closes a desktop a moment after its last program ends, and the next program
# that needs it starts its explorer anew, which inherits that program's output pipe
# (and so keeps the test's end waiting for as long as it lives). A command interpreter
# waiting on a pipe that only this script writes keeps the desktop, started here with
# nothing to inherit, open until the script ends.
hold_desktop() {
  local fifo
  fifo=$(mktemp -u /tmp/varnholt-desktop.XXXXXX)
  mkfifo "$fifo"
  wine cmd <"$fifo" >/dev/null 2>&1 &
  VARNHOLT_STARTED_PIDS+=($!)
  local holder
  exec {holder}>"$fifo"
  rm -f "$fifo"
}

warm_wine() {
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

stop_started() {
  local prefix pid
  for prefix in "${VARNHOLT_SERVED_PREFIXES[@]}"; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
  for pid in "${VARNHOLT_STARTED_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
