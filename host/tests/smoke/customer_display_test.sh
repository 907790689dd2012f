#!/usr/bin/env bash
# The customer display's own window inside the real host, showing the real
# display view. A test counter page opens it with the counter's own opener and
# feeds it with the counter's own publisher (both bundled beside the test
# pages); the display view's page gets a probe that reports what it shows.
# In both modes the display shows the cart and a QR that scans to the payment
# asked for; closing the program with the display open ends both. Modes:
#   two  two monitors (1366x768 with the counter, 1024x768 to its right): the
#        display opens full screen and undecorated on the second, without
#        taking the focus; it shows the thank-you when the payment arrives;
#        pressing open again raises it instead of opening a second; closing it
#        leaves the counter running
#   one  one monitor: a framed 1024 x 640 window in its middle
# Usage: customer_display_test.sh MODE PANTROVA_POS_TESTING UI_FOLDER UI_DIST CLOSE_WINDOW_TOOL SCREENSHOT
source "$(dirname "$0")/lib.sh"
MODE="$1"
TESTING_POS="$2"
UI="$3"
UI_DIST="$4"      # the built pages the host embeds
CLOSE_WINDOW="$5"
SCREENSHOT="$6"   # the display window once it shows the cart and the QR
HERE="$(cd "$(dirname "$0")" && pwd)"
TITLE='Pantrova · Customer Display'
QR='upi://pay?pa=cafe@upi&pn=Cafe%20Saffron&am=378.00&cu=INR&tr=INV-00042'

PAGE="$SMOKE_DIR/page"
mkdir -p "$PAGE"
cp "$HERE/../page/cds-counter-test.html" "$HERE/../page/cds-counter-test.js" "$HERE/../page/cds-display-probe.js" "$PAGE/"
# The display view's own page, with the probe as its first script.
grep -q '</head>' "$UI_DIST/index.html" || fail "no built page at $UI_DIST/index.html"
sed 's#</head>#<script type="module" src="/cds-display-probe.js"></script></head>#' "$UI_DIST/index.html" >"$PAGE/index.html"
(cd "$UI" && npx rolldown src/boot/customerDisplayOpener.ts --platform browser --format esm \
  --file "$PAGE/customer-display-opener.js" &&
  npx rolldown src/display/publisher/counterDisplay.ts src/display/publisher/upiPayment.ts --platform browser \
    --format esm --dir "$PAGE/publisher") >"$SMOKE_DIR/bundle.log" 2>&1 ||
  fail "the display opener and publisher did not bundle: $(tail -n 5 "$SMOKE_DIR/bundle.log")"

smoke_folders
case "$MODE" in
  two) smoke_two_monitor_xserver 1366x768 1024x768 ;;
  one) smoke_xserver ;;
  *) fail "unknown mode $MODE" ;;
esac
start_host testing "$TESTING_POS" PANTROVA_TEST_PAGE_DIR="$PAGE" PANTROVA_TEST_PAGE=/cds-counter-test.html

display_ids() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null || true; }
has_display() { [ -n "$(display_ids)" ]; }
# smoke_line NAME: the JSON of the first "SMOKE NAME …" line the pages wrote.
smoke_line() { grep -o "SMOKE $1 .*" "$SMOKE_DIR/testing.log" | head -n1 | cut -d' ' -f3-; }
has_line() { [ -n "$(smoke_line "$1")" ]; }
# expect_json NAME JS_CONDITION: the line's JSON (as `v`) meets the condition.
expect_json() {
  wait_for 60 "the page to report $1" has_line "$1"
  node -e 'const v = JSON.parse(process.argv[1]); if (!(eval(process.argv[2]))) process.exit(1);' \
    "$(smoke_line "$1")" "$2" || fail "$1 was $(smoke_line "$1"), wanted $2"
}
# geometry_of WINDOW: "X,Y WIDTHxHEIGHT" of its client area on the screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x "," y " " w "x" h}'
}
geometry_is() { [ "$(geometry_of "$1")" = "$2" ]; }
fullscreen_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
# The Motif hints' decorations field is 0 for a window without a frame.
undecorated() { xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | grep -Eq '= 0x2, 0x0, 0x0'; }

wait_for 60 "the counter window" has_main_window
case "$MODE" in two) monitors=2 ;; one) monitors=1 ;; esac
expect_json monitors "v.monitors.length === $monitors && v.current === 0"
wait_for 60 "the customer display window" has_display
expect_json opened 'v.press === 1 && v.result === "opened"'
display="$(display_ids)"
[ "$(wc -l <<<"$display")" -eq 1 ] || fail "more than one display window: $display"
expect_json display_page 'v.path === "/index.html" && v.search === "?view=cds"'
counter_focused() { [ "$(focused_window_name)" = "Pantrova POS" ]; }
counter_focused || fail "opening the display took the focus to $(focused_window_name)"

# The counter's cart and waiting payment crossed the broadcast channel into the real view.
expect_json display_shows 'v.label === "Table T4" && v.lines.length === 2 && v.lines[0].includes("Paneer Tikka") &&
  v.lines[1].includes("Free") && v.total === "₹378.00" && v.payTitle === "Scan to pay with any UPI app" &&
  v.payAmount === "₹378.00"'
# The QR on the screen scans to the payment asked for (the drawn code, read back from the pixels).
qr_scans() {
  import -window "$display" "$SMOKE_DIR/display.png" 2>/dev/null &&
    [ "$(zbarimg --raw -q "$SMOKE_DIR/display.png" 2>/dev/null)" = "$QR" ]
}
wait_for 30 "the display's QR to scan to $QR" qr_scans
cp "$SMOKE_DIR/display.png" "$SCREENSHOT" 2>/dev/null || true

if [ "$MODE" = one ]; then
  wait_for 30 "the display to be 1024x640 in the middle of the screen" geometry_is "$display" "448,220 1024x640"
  fullscreen_state "$display" && fail "the display is full screen on the only monitor"
  undecorated "$display" && fail "the display on the only monitor has no frame"
  # Ending the program with the display open ends both windows, cleanly.
  stop_server "$testing_PID" "the host" || fail "the host did not end cleanly with the display open"
  has_display && fail "the display outlived the program"
  echo "with one monitor the display opens as a framed 1024 x 640 window in the middle"
  exit 0
fi

wait_for 30 "the display to fill the second monitor" geometry_is "$display" "1366,0 1024x768"
fullscreen_state "$display" || fail "the display is not full screen: $(xprop -id "$display" _NET_WM_STATE)"
undecorated "$display" || fail "the display has a frame: $(xprop -id "$display" _MOTIF_WM_HINTS)"
expect_json display_view 'v.width === 1024 && v.height === 768'

# The guest pays: the counter says so and the display thanks them.
xdotool key --window "$(main_window_id)" p || fail "could not press a key on the counter"
expect_json display_paid 'v.title === "Payment received" && v.text === "Thank you. Please visit again!"'

# The cashier presses open again on the counter.
xdotool key --window "$(main_window_id)" o || fail "could not press a key on the counter"
wait_for 60 "the second press to answer" grep -q 'SMOKE opened {"press":2,"result":"opened"}' "$SMOKE_DIR/testing.log"
log_has testing '[host] the window "cds" is open already; raised it' || fail "the second press did not raise the display"
[ "$(display_ids)" = "$display" ] || fail "the second press opened another display: $(display_ids)"
display_focused() { [ "$(focused_window_name)" = "$TITLE" ]; }
wait_for 30 "the raised display to have the focus" display_focused
[ "$(grep -c '\[host\] the window "cds" opened' "$SMOKE_DIR/testing.log")" -eq 1 ] || fail "the display was created twice"

# Closing the display leaves the counter running.
"$CLOSE_WINDOW" "$display" || fail "could not ask the display to close"
wait_for 30 "the display to close" log_has testing '[host] the window "cds" closed'
wait_for 30 "the display window to go" sh -c "! xdotool search --onlyvisible --name '^$TITLE\$' >/dev/null 2>&1"
kill -0 "$testing_PID" 2>/dev/null || fail "closing the display ended the program"
has_main_window || fail "closing the display closed the counter window"
stop_server "$testing_PID" "the host" || fail "the host did not end cleanly"
echo "the display opens full screen on the second monitor, shows the counter's cart, a QR that scans and the thank-you, and raises on a second press"
