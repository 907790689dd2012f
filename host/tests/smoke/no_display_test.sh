#!/usr/bin/env bash
# Without a display the window loop cannot start: the host says so in the
# product's words and ends with a failure status. Usage: no_display_test.sh PANTROVA_POS
source "$(dirname "$0")/lib.sh"
POS="$1"

smoke_folders
status=0
timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY "$POS" >"$SMOKE_DIR/host.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the host ended with status 0 without a display"
[ "$status" -ne 124 ] || fail "the host kept running without a display"
log_has host "error while running the Counter POS" || fail "the failure message is missing"
echo "no display: status $status and the failure message"
