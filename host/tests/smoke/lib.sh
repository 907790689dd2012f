# Shared by the desktop smoke tests: a private X server, private data and
# runtime folders, waiting on events with ceilings, and clean-up of exactly
# the processes a test started.
set -euo pipefail

# Helpers (the X server, a bus, a scheduler, a window) are ended at clean-up
# whatever their status; our own servers (the host, the cloud, stand-ins) must
# end by themselves with status 0 when asked, or the test fails.
SMOKE_PIDS=()
SMOKE_SERVERS=()  # "PID NAME", in the order they started
SMOKE_STOPPED=" "  # pids stop_server has already seen end
SMOKE_DIR="$(mktemp -d "${TMPDIR:-/tmp}/pantrova-smoke.XXXXXX")"
SMOKE_STOP_SECONDS="${SMOKE_STOP_SECONDS:-30}"

# stop_server PID NAME: SIGTERM, then waits at most SMOKE_STOP_SECONDS for it
# to end; fails with what happened unless it ended by itself with status 0.
stop_server() {
  local pid="$1" name="$2" status=0
  [[ "$SMOKE_STOPPED" == *" $pid "* ]] && return 0
  SMOKE_STOPPED+="$pid "
  kill -TERM "$pid" 2>/dev/null || true
  # A reaped child is gone for kill -0, so the watchdog ends with it.
  (
    deadline=$((SECONDS + SMOKE_STOP_SECONDS))
    while kill -0 "$pid" 2>/dev/null; do
      if [ "$SECONDS" -ge "$deadline" ]; then
        : >"$SMOKE_DIR/$pid.late"
        kill -KILL "$pid" 2>/dev/null
        exit
      fi
      sleep 0.2
    done
  ) >/dev/null 2>&1 &
  local watchdog=$!
  wait "$pid" || status=$?
  wait "$watchdog" 2>/dev/null || true
  if [ -e "$SMOKE_DIR/$pid.late" ]; then
    echo "FAIL: $name did not end within ${SMOKE_STOP_SECONDS}s of SIGTERM" >&2
  elif [ "$status" -gt 128 ]; then
    echo "FAIL: $name was killed by signal $((status - 128)) (SIG$(kill -l $((status - 128))))" >&2
  elif [ "$status" -ne 0 ]; then
    echo "FAIL: $name ended with status $status" >&2
  else
    return 0
  fi
  return 1
}

smoke_cleanup() {
  local status=$? pid entry i
  # The last started stops first: a host before the cloud it talks to.
  for ((i = ${#SMOKE_SERVERS[@]} - 1; i >= 0; i--)); do
    entry="${SMOKE_SERVERS[$i]}"
    stop_server "${entry%% *}" "${entry#* }" || status=1
  done
  for pid in "${SMOKE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${SMOKE_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  # The web view's helper processes may still write their caches for a moment.
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    [ -z "${SMOKE_KEEP:-}" ] && [ -e "$SMOKE_DIR" ] || break
    rm -rf "$SMOKE_DIR" 2>/dev/null || sleep 0.2
  done
  exit "$status"
}
trap smoke_cleanup EXIT

# start_server NAME COMMAND...: runs one of our servers in the background, its
# output in $SMOKE_DIR/NAME.log and its pid in the variable NAME_PID; clean-up
# checks how it ended.
start_server() {
  local name="$1"
  shift
  "$@" >"$SMOKE_DIR/$name.log" 2>&1 &
  SMOKE_SERVERS+=("$! $name")
  printf -v "${name}_PID" '%s' "$!"
}

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$SMOKE_DIR"/*.log; do
    [ -f "$log" ] || continue
    echo "---- $(basename "$log") (last lines)" >&2
    tail -n 40 "$log" >&2
  done
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local seconds="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for $what"
    sleep 0.2
  done
}

# Private folders for everything the host stores, so runs never meet.
smoke_folders() {
  export XDG_DATA_HOME="$SMOKE_DIR/data"
  export XDG_RUNTIME_DIR="$SMOKE_DIR/runtime"
  export XDG_CACHE_HOME="$SMOKE_DIR/cache"
  export XDG_CONFIG_HOME="$SMOKE_DIR/config"
  mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  # Keep GTK from looking for the accessibility bus.
  export NO_AT_BRIDGE=1
  # No session bus unless a test brings one (dbus-run-session): never an
  # autolaunched one.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$SMOKE_DIR/no-session-bus"
}

# A TCP port that was free a moment ago.
free_port() {
  node -e 'const s = require("net").createServer(); s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });'
}

# Starts Xvfb on a free display number and exports DISPLAY.
smoke_xserver() {
  local fdfile="$SMOKE_DIR/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fdfile" >"$SMOKE_DIR/xvfb.log" 2>&1 &
  SMOKE_PIDS+=($!)
  wait_for 30 "the X server" test -s "$fdfile"
  export DISPLAY=":$(head -n1 "$fdfile")"
  wait_for 30 "the X server to answer" xdpyinfo >/dev/null 2>&1
}

monitor_count_is() { [ "$(xrandr --listmonitors 2>/dev/null | head -n1)" = "Monitors: $1" ]; }

# smoke_two_monitor_xserver LEFT RIGHT (sizes as 1280x800): an X server with
# two monitors side by side, LEFT at 0,0; exports DISPLAY. Xvfb has one RandR
# output, and GDK counts one monitor per output, so this is Xvnc, whose RandR
# gives each screen a client lays out its own output.
smoke_two_monitor_xserver() {
  local fdfile="$SMOKE_DIR/display" socket="$SMOKE_DIR/vnc.socket"
  local width=$((${1%x*} + ${2%x*})) height=$((${1#*x} > ${2#*x} ? ${1#*x} : ${2#*x}))
  Xvnc -displayfd 3 -geometry "${width}x${height}" -depth 24 -SecurityTypes None -rfbport -1 \
    -rfbunixpath "$socket" -nolisten tcp -noreset 3>"$fdfile" >"$SMOKE_DIR/xvnc.log" 2>&1 &
  SMOKE_PIDS+=($!)
  wait_for 30 "the X server" test -s "$fdfile"
  export DISPLAY=":$(head -n1 "$fdfile")"
  wait_for 30 "the X server to answer" xdpyinfo >/dev/null 2>&1
  wait_for 30 "the X server's VNC socket" test -S "$socket"
  node "$(dirname "${BASH_SOURCE[0]}")/vnc_screens.mjs" "$socket" "$1" "$2" || fail "the X server refused two screens"
  wait_for 30 "the X server to report two monitors" monitor_count_is 2
}

# start_host NAME BINARY [ENV=VALUE...]: runs a host as one of our servers.
start_host() {
  local name="$1" binary="$2"
  shift 2
  start_server "$name" env "$@" "$binary"
}

log_has() { grep -qF -- "$2" "$SMOKE_DIR/$1.log"; }

# The id of the visible window titled exactly "Pantrova POS".
main_window_id() { xdotool search --onlyvisible --name '^Pantrova POS$' 2>/dev/null | head -n1; }
has_main_window() { [ -n "$(main_window_id)" ]; }

focused_window_name() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }

# start_printer_standin NAME: a network printer stand-in that keeps the bytes
# of its first connection in $SMOKE_DIR/NAME.bin; its port is in NAME.bin.port.
start_printer_standin() {
  local out="$SMOKE_DIR/$1.bin"
  start_server "$1" node -e '
    const net = require("net"), fs = require("fs");
    const out = process.argv[1];
    const server = net.createServer((socket) => {
      const chunks = [];
      socket.on("data", (chunk) => chunks.push(chunk));
      socket.on("end", () => { if (!fs.existsSync(out)) fs.writeFileSync(out, Buffer.concat(chunks)); });
    });
    server.listen(0, "127.0.0.1", () => fs.writeFileSync(out + ".port", String(server.address().port)));
    process.on("SIGTERM", () => process.exit(0));
  ' "$out"
  wait_for 30 "the printer stand-in $1" test -s "$out.port"
}
