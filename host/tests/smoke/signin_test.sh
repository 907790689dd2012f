#!/usr/bin/env bash
# The real host pairs and signs a cashier in against a pantrova-cloud on
# loopback: the page's calls leave the web view, and the device token is kept
# sealed by the host's secret protection through the bridge.
# Usage: signin_test.sh PANTROVA_POS_TESTING PANTROVA_CLOUD SCREENSHOT
source "$(dirname "$0")/lib.sh"
POS="$1"
CLOUD="$2"
SCREENSHOT="$3"  # each test its own file: they run side by side under ctest -j
source "$(dirname "$0")/counter_signin.sh"
CASHIER_PIN="$(seed_pin Cashier)"

smoke_folders
smoke_xserver

CLOUD_DATA="$SMOKE_DIR/cloud"
mkdir -p "$CLOUD_DATA"
start_server cloud "$CLOUD" --port 0 --data "$CLOUD_DATA" --seed demo
wait_for 60 "the cloud service" log_has cloud "[cloud] listening on"
CLOUD_URL="$(grep -o 'listening on http://[^ ]*' "$SMOKE_DIR/cloud.log" | head -n1 | cut -d' ' -f3)"
export PANTROVA_HUB_PORT=0
start_host counter "$POS" HOME="$SMOKE_DIR" PANTROVA_CLOUD_URL="$CLOUD_URL"
wait_for 60 "the main window" has_main_window

sign_in_counter "$CLOUD" "$CLOUD_DATA" "$CASHIER_PIN"

# The paired device in the web view's local storage: its token sealed by the host.
stored_device_sealed() {
  python3 - "$XDG_DATA_HOME/com.pantrova.pos/webview/data" <<'PY'
import glob, json, sqlite3, sys
for path in glob.glob(sys.argv[1] + "/**/*localstorage*", recursive=True):
    try:
        rows = sqlite3.connect(path).execute("SELECT key, value FROM ItemTable").fetchall()
    except sqlite3.Error:
        continue
    for key, value in rows:
        if key == "pantrova-pos-device":
            text = value.decode("utf-16-le") if isinstance(value, bytes) else value
            sys.exit(0 if json.loads(text)["deviceToken"].startswith("host.v1.") else 2)
sys.exit(1)
PY
}
wait_for 60 "the sealed device record in local storage" stored_device_sealed
KEY="$XDG_DATA_HOME/com.pantrova.pos/secret-key"
[ "$(stat -c %a "$KEY")" = 600 ] || fail "the secret key file has mode $(stat -c %a "$KEY")"
import -window root "$SMOKE_DIR/screen.png" 2>/dev/null && cp "$SMOKE_DIR/screen.png" "$SCREENSHOT" 2>/dev/null || true
echo "signed in inside the host"
