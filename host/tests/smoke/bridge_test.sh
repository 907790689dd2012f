#!/usr/bin/env bash
# The test build of the host loads a test page that calls the four commands
# and the secret service through the real bridge and fetches served pages to
# read their headers. Usage: bridge_test.sh PANTROVA_POS_TESTING
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cupsd.sh"
TESTING_POS="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
EXPECTED_PRINT="PANTROVA SMOKE PRINT"

smoke_folders
smoke_xserver
start_printer_standin network
start_printer_standin queue
start_private_cupsd
add_raw_queue pantrova-smoke "$(cat "$SMOKE_DIR/queue.bin.port")"
lpadmin -h "$CUPS_SERVER" -d pantrova-smoke >>"$SMOKE_DIR/cupsd.log" 2>&1 || fail "no default queue"

# Any free port for the hub, so parallel runs on one machine never collide on 7070.
export PANTROVA_HUB_PORT=0
start_host testing "$TESTING_POS" \
  HOME="$SMOKE_DIR" \
  PANTROVA_TEST_PAGE_DIR="$HERE/../page" \
  PANTROVA_TEST_PAGE="/bridge-test.html?port=$(cat "$SMOKE_DIR/network.bin.port")" \
  PANTROVA_CLOUD_URL=http://127.0.0.1:8080
wait_for 90 "the test page to finish" log_has testing "SMOKE done"
wait_for 30 "the host to refuse the frame's call" log_has testing "[bridge] a call from outside the main frame was refused"
node "$HERE/check_bridge.mjs" "$SMOKE_DIR/testing.log" || fail "the bridge answers are not as expected"

for printer in network queue; do
  wait_for 60 "the bytes at the $printer printer" test -f "$SMOKE_DIR/$printer.bin"
  [ "$(cat "$SMOKE_DIR/$printer.bin")" = "$EXPECTED_PRINT" ] ||
    fail "the $printer printer received '$(cat "$SMOKE_DIR/$printer.bin")'"
done

KEY="$XDG_DATA_HOME/com.pantrova.pos/secret-key"
[ "$(stat -c %a "$KEY")" = 600 ] || fail "the secret key file has mode $(stat -c %a "$KEY")"
[ -d "$XDG_DATA_HOME/com.pantrova.pos/webview/data" ] || fail "no web view storage in the data folder"
echo "bridge answers as expected"
