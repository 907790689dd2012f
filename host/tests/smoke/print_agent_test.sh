#!/usr/bin/env bash
# The real host as the outlet's print agent: a KOT made on another terminal
# through the cloud's API comes out on the right station printers (virtual
# printers on free ports), a stopped station printer gets the job acknowledged
# FAILED with the host's text, and a job delivered again after the cloud comes
# back prints once.
# Usage: print_agent_test.sh PANTROVA_POS_TESTING PANTROVA_CLOUD VIRTUAL_PRINTER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/counter_signin.sh"
source "$(dirname "$0")/agent_outlet.sh"
POS="$1"
CLOUD="$2"
PRINTER="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
CASHIER_PIN="$(seed_pin Cashier)"

smoke_folders
smoke_xserver

start_printer billprinter "$PRINTER"
start_printer kitchen "$PRINTER"
start_printer tandoor "$PRINTER"
BAR_PORT="$(free_port)"  # the bar's printer is switched off: nothing listens there

SEED="$SMOKE_DIR/seed.json"
agent_outlet_seed "$SEED" "$billprinter_PORT" "$kitchen_PORT" "$tandoor_PORT" "$BAR_PORT"
start_agent_outlet "$CLOUD" "$SEED" "$POS" "$CASHIER_PIN"

jobs_where() {
  sqlite3 -readonly "$CLOUD_DATA/cloud.sqlite" \
    "SELECT json_extract(record, '$.printerId') || ' ' || json_extract(record, '$.status') || ' ' ||
            ifnull(json_extract(record, '$.errorMessage'), '-')
     FROM printing_jobs WHERE $1 ORDER BY rowid" 2>/dev/null
}
printed_jobs() { ls "$SMOKE_DIR/$1"/job-*.txt 2>/dev/null | wc -l; }
printer_text() { cat "$SMOKE_DIR/$1"/job-*.txt 2>/dev/null; }

# Another terminal fires a KOT for three stations.
OTHER_CODE="$(cloud_pair_code "$CLOUD" "$CLOUD_DATA")"
node "$HERE/other_terminal.mjs" "$CLOUD_URL" "$OTHER_CODE" "$CASHIER_PIN" table-t1 \
  item-dal-makhani item-paneer-tikka item-sweet-lassi >"$SMOKE_DIR/order.txt" || fail "the other terminal could not send its KOT"

all_acknowledged() { [ -z "$(jobs_where "json_extract(record, '$.status') = 'QUEUED'")" ] && [ -n "$(jobs_where 1)" ]; }
wait_for 90 "the agent to acknowledge every job" all_acknowledged
[ "$(printed_jobs kitchen)" = 1 ] && [ "$(printed_jobs tandoor)" = 1 ] || fail "expected one ticket per station printer"
printer_text kitchen | grep -q "Dal Makhani" || fail "the kitchen's ticket lacks Dal Makhani: $(printer_text kitchen)"
printer_text tandoor | grep -q "Paneer Tikka" || fail "the tandoor's ticket lacks Paneer Tikka: $(printer_text tandoor)"
! printer_text kitchen | grep -q "Paneer Tikka" || fail "the tandoor's dish came out in the kitchen"
[ "$(printed_jobs billprinter)" = 0 ] || fail "the bill printer printed a KOT"
jobs_where "json_extract(record, '$.printerId') = 'printer-bar'" | grep -q "^printer-bar FAILED Printer 127.0.0.1:$BAR_PORT did not answer: " ||
  fail "the bar's job was not acknowledged FAILED with the host's text: $(jobs_where 1)"

# The same kitchen job delivered again: with the cloud stopped, it is waiting
# once more and a new job waits behind it; when the cloud is back the counter
# reconnects and fetches both. The new one prints; the old one does not.
KITCHEN_JOB="$(sqlite3 -readonly "$CLOUD_DATA/cloud.sqlite" \
  "SELECT id FROM printing_jobs WHERE json_extract(record, '$.printerId') = 'printer-kitchen'")"
stop_server "$cloud_PID" cloud || fail "the cloud did not stop cleanly"
sqlite3 "$CLOUD_DATA/cloud.sqlite" "
  UPDATE printing_jobs SET record = json_set(record, '$.status', 'QUEUED') WHERE id = '$KITCHEN_JOB';
  INSERT INTO printing_jobs SELECT 'again-' || id, outlet_id,
    json_set(record, '$.id', 'again-' || id, '$.refLabel', 'KOT again'), version
    FROM printing_jobs WHERE id = '$KITCHEN_JOB';" ||
  fail "the jobs could not be set waiting again"
start_server cloud2 "$CLOUD" --port "$CLOUD_PORT" --data "$CLOUD_DATA"
wait_for 60 "the cloud service again" log_has cloud2 "[cloud] listening on"
# Jobs print in arrival order: once the new one is out, the repeat had its turn.
new_job_printed() { [ "$(jobs_where "id = 'again-$KITCHEN_JOB'")" = "printer-kitchen PRINTED -" ]; }
wait_for 90 "the job behind it to be printed" new_job_printed
kitchen_has_ticket() { [ "$(printed_jobs kitchen)" -ge 2 ]; }
wait_for 30 "the new ticket at the kitchen printer" kitchen_has_ticket
[ "$(printed_jobs kitchen)" = 2 ] || fail "the repeated job printed again: $(printed_jobs kitchen) tickets in the kitchen"
[ "$(jobs_where "id = '$KITCHEN_JOB'")" = "printer-kitchen QUEUED -" ] || fail "the repeated job was acknowledged again"
import -window root "$SMOKE_DIR/screen.png" 2>/dev/null || true
echo "the print agent printed each job once on its station printer"
