# Shared by the smoke tests that need a signed-in counter: the demo seed's
# PINs, the cloud's own database, and pairing and PIN sign-in typed into the
# real window. Source after lib.sh.

SMOKE_SEED="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../cloud/seed" && pwd)/demo.json"

# seed_pin ROLE: the PIN of the first staff member with that role in the demo seed.
seed_pin() {
  node -e '
    const seed = require(process.argv[1]);
    const role = seed.roles.find((r) => r.name === process.argv[2]);
    console.log(seed.staff.find((s) => s.roleId === role.id).pin);
  ' "$SMOKE_SEED" "$1"
}

# cloud_pair_code CLOUD CLOUD_DATA: a fresh pairing code from pantrova-cloud.
cloud_pair_code() {
  "$1" --data "$2" pair-code | grep -oE '\b[A-Z0-9]{6}\b' | head -n1
}

# cloud_count CLOUD_DATA TABLE: rows in one of the cloud's tables.
cloud_count() { sqlite3 -readonly "$1/cloud.sqlite" "SELECT count(*) FROM $2" 2>/dev/null || echo 0; }

# sign_in_counter CLOUD CLOUD_DATA PIN: types a pairing code and then the PIN
# into the main window until the cloud has the paired device and a session.
sign_in_counter() {
  SIGNIN_CLOUD_DATA="$2"
  SIGNIN_PIN="$3"
  SIGNIN_CODE="$(cloud_pair_code "$1" "$2")"
  [ -n "$SIGNIN_CODE" ] || fail "no pairing code from pantrova-cloud"
  wait_for 90 "the pairing through the page" type_pairing_code
  wait_for 90 "the sign-in through the page" type_pin
}

# Keys typed before the screen is drawn are lost, so each try starts over.
type_pairing_code() {
  xdotool windowfocus --sync "$(main_window_id)" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 60 "$SIGNIN_CODE"
  xdotool key Return
  wait_briefly paired
}
type_pin() {
  xdotool windowfocus --sync "$(main_window_id)" 2>/dev/null || true
  xdotool key BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 150 "$SIGNIN_PIN"
  xdotool key Return
  wait_briefly signed_in
}
wait_briefly() { local deadline=$((SECONDS + 3)); until "$@" || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.2; done; "$@"; }
paired() { [ "$(cloud_count "$SIGNIN_CLOUD_DATA" auth_devices)" -gt 0 ]; }
signed_in() { [ "$(cloud_count "$SIGNIN_CLOUD_DATA" auth_sessions)" -gt 0 ]; }
