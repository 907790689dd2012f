#!/usr/bin/env bash
# KOT to paper in agent mode: the real desktop host under Xvfb as the outlet's
# print agent, virtual printers behind doors that log each first byte, and
# kotToPaperBench.mjs pressing F2 in a Chromium counter.
# Usage: kotToPaper.sh BUILD_DIR OUT_JSON
SMOKE="$(cd "$(dirname "$0")/../../host/tests/smoke" && pwd)"
source "$SMOKE/lib.sh"
source "$SMOKE/counter_signin.sh"
BUILD="$1"
OUT="$2"
BENCH="$(cd "$(dirname "$0")" && pwd)"

smoke_folders
smoke_xserver

# start_printer NAME: a virtual printer on a free port; its port in NAME_PORT.
start_printer() {
  mkdir -p "$SMOKE_DIR/$1"
  start_server "$1" "$BUILD/bin/virtual-printer" --port 0 --out "$SMOKE_DIR/$1"
  wait_for 30 "the virtual printer $1" log_has "$1" "listening on"
  printf -v "${1}_PORT" '%s' "$(grep -o 'listening on [0-9.]*:[0-9]*' "$SMOKE_DIR/$1.log" | head -n1 | cut -d: -f2)"
}
for printer in billprinter kitchen tandoor bar; do start_printer "$printer"; done
start_server doors node "$BENCH/printerDoors.mjs" "kitchen=$kitchen_PORT" "bar=$bar_PORT"
doors_open() { [ "$(grep -c 'listening on' "$SMOKE_DIR/doors.log")" = 2 ]; }
wait_for 30 "the printer doors" doors_open
door_port() { grep -o "door $1 listening on [0-9.]*:[0-9]*" "$SMOKE_DIR/doors.log" | cut -d: -f2; }

# The demo outlet printing through its main counter, the kitchen and the bar behind their doors.
SEED="$SMOKE_DIR/seed.json"
node -e '
  const [seedFile, out, bill, kitchen, tandoor, bar] = process.argv.slice(1);
  const seed = require(seedFile);
  const ports = { "printer-bill": bill, "printer-kitchen": kitchen, "printer-tandoor": tandoor, "printer-bar": bar };
  for (const outlet of seed.outlets) {
    outlet.outlet.settings.printMode = "AGENT";
    for (const printer of outlet.printers) printer.port = Number(ports[printer.id]);
  }
  require("fs").writeFileSync(out, JSON.stringify(seed));
' "$SMOKE_SEED" "$SEED" "$billprinter_PORT" "$(door_port kitchen)" "$tandoor_PORT" "$(door_port bar)"

CLOUD_DATA="$SMOKE_DIR/cloud"
mkdir -p "$CLOUD_DATA"
CLOUD_PORT="$(free_port)"
start_server cloud "$BUILD/bin/pantrova-cloud" --port "$CLOUD_PORT" --data "$CLOUD_DATA" --seed-file "$SEED" --ui "$BUILD/ui-dist"
wait_for 60 "the cloud service" log_has cloud "[cloud] listening on"
CLOUD_URL="http://127.0.0.1:$CLOUD_PORT"

# The first device paired takes the main counter, the outlet's print agent.
export PANTROVA_HUB_PORT=0
start_host counter "$BUILD/bin/pantrova-pos" HOME="$SMOKE_DIR" PANTROVA_CLOUD_URL="$CLOUD_URL"
wait_for 60 "the main window" has_main_window
sign_in_counter "$BUILD/bin/pantrova-cloud" "$CLOUD_DATA" "$(seed_pin Cashier)"
[ "$(sqlite3 -readonly "$CLOUD_DATA/cloud.sqlite" "SELECT terminal_id FROM auth_devices")" = terminal-main-counter ] ||
  fail "the host did not pair as the main counter"

node "$BENCH/kotToPaperBench.mjs" "$BUILD/bin" "$CLOUD_URL" "$CLOUD_DATA" "$SMOKE_DIR/doors.log" "$SEED" >"$OUT" ||
  fail "the KOT bench did not finish"
