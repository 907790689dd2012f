#!/usr/bin/env bash
# A second start reaches the running copy, which raises its "main" window and
# gives it the focus; the second process ends without a window of its own.
# Usage: single_instance_test.sh bus|socket|mixed PANTROVA_POS
#   bus     a private session bus: GApplication's unique name
#   socket  no session bus at all (an address where none listens, so GLib
#           cannot autolaunch one either): the lock socket in the runtime folder
#   mixed   the running copy has the bus, the second start has none: the lock
#           socket still joins them
source "$(dirname "$0")/lib.sh"
MODE="$1"
POS="$2"

smoke_folders
NO_BUS="$DBUS_SESSION_BUS_ADDRESS"
if [ "$MODE" = bus ] || [ "$MODE" = mixed ]; then
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$SMOKE_DIR/session-bus"
  dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >"$SMOKE_DIR/bus.log" 2>&1 &
  SMOKE_PIDS+=($!)
  wait_for 30 "the session bus" test -S "$SMOKE_DIR/session-bus"
  GUARD="single instance through the session bus"
else
  GUARD="single instance through the lock socket in $XDG_RUNTIME_DIR"
fi
smoke_xserver

start_host first "$POS"
wait_for 60 "the main window" has_main_window
wait_for 30 "the first copy's guard" log_has first "$GUARD"
MAIN="$(main_window_id)"

# Another window takes the focus and covers the counter.
xev -name focus-thief -geometry 400x300+100+100 >/dev/null 2>&1 &
SMOKE_PIDS+=($!)
thief_shown() { xdotool search --onlyvisible --name '^focus-thief$' >/dev/null 2>&1; }
wait_for 30 "the other window" thief_shown
THIEF="$(xdotool search --onlyvisible --name '^focus-thief$' | head -n1)"
xdotool windowraise "$THIEF" windowfocus --sync "$THIEF"
wait_for 30 "the other window to hold the focus" test "$(focused_window_name)" = focus-thief

# True when the main window is stacked above the other one (xwininfo lists the top first).
main_on_top() {
  local order
  order="$(xwininfo -root -children | grep -oE '0x[0-9a-f]+ "(Pantrova POS|focus-thief)"' | awk '{print $1}' | tr '\n' ' ')"
  [[ "$order" =~ $(printf '0x%x' "$MAIN").*$(printf '0x%x' "$THIEF") ]]
}
main_on_top && fail "the main window is above the other window before the second start"

SECOND_BUS="$DBUS_SESSION_BUS_ADDRESS"
[ "$MODE" = mixed ] && SECOND_BUS="$NO_BUS"
timeout 60 env DBUS_SESSION_BUS_ADDRESS="$SECOND_BUS" "$POS" >"$SMOKE_DIR/second.log" 2>&1 ||
  fail "the second copy did not end cleanly (status $?)"
wait_for 30 "the first copy to be told" log_has first "a second start raised the main window"
wait_for 30 "the focus back on the main window" test "$(focused_window_name)" = "Pantrova POS"
wait_for 30 "the main window above the other window" main_on_top
[ "$(xdotool search --onlyvisible --name '^Pantrova POS$' | wc -l)" -eq 1 ] || fail "a second counter window opened"
kill -0 "$first_PID" 2>/dev/null || fail "the first copy ended"
echo "second start ($MODE) raised the running copy"
