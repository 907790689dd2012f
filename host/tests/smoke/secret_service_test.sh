#!/usr/bin/env bash
# Runs the keyring tests of the secret protector inside a private session bus
# with a fresh, unlocked keyring of their own. Usage: secret_service_test.sh TEST_BINARY
source "$(dirname "$0")/lib.sh"
BINARY="$1"

smoke_folders
export HOME="$SMOKE_DIR/home"
mkdir -p "$HOME"
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- bash -c '
  set -e
  printf "pantrova-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$1"
' _ "$BINARY" >"$SMOKE_DIR/keyring.log" 2>&1 || fail "the keyring tests failed"
grep -E "^\[  (PASSED|FAILED) " "$SMOKE_DIR/keyring.log"
