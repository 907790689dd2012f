#!/usr/bin/env bash
# KOT to paper in agent mode: the real desktop host under Xvfb as the outlet's
# print agent, virtual printers behind doors that log each first byte, and
# kotToPaperBench.mjs pressing F2 in a Chromium counter.
# Usage: kotToPaper.sh BUILD_DIR OUT_JSON
SMOKE="$(cd "$(dirname "$0")/../../host/tests/smoke" && pwd)"
source "$SMOKE/lib.sh"
source "$SMOKE/counter_signin.sh"
source "$SMOKE/agent_outlet.sh"
BUILD="$1"
OUT="$2"
BENCH="$(cd "$(dirname "$0")" && pwd)"

smoke_folders
smoke_xserver

for printer in billprinter kitchen tandoor bar; do start_printer "$printer" "$BUILD/bin/virtual-printer"; done
start_server doors node "$BENCH/printerDoors.mjs" "kitchen=$kitchen_PORT" "bar=$bar_PORT"
doors_open() { [ "$(grep -c 'listening on' "$SMOKE_DIR/doors.log")" = 2 ]; }
wait_for 30 "the printer doors" doors_open
door_port() { grep -o "door $1 listening on [0-9.]*:[0-9]*" "$SMOKE_DIR/doors.log" | cut -d: -f2; }

# The kitchen and the bar behind their doors.
SEED="$SMOKE_DIR/seed.json"
agent_outlet_seed "$SEED" "$billprinter_PORT" "$(door_port kitchen)" "$tandoor_PORT" "$(door_port bar)"
start_agent_outlet "$BUILD/bin/pantrova-cloud" "$SEED" "$BUILD/bin/pantrova-pos" "$(seed_pin Cashier)" --ui "$BUILD/ui-dist"

node "$BENCH/kotToPaperBench.mjs" "$BUILD/bin" "$CLOUD_URL" "$CLOUD_DATA" "$SMOKE_DIR/doors.log" "$SEED" >"$OUT" ||
  fail "the KOT bench did not finish"
