# ./pos demo: what the product can show so far — the cloud stand-in with the demo outlet,
# a bill laid out and printed on the virtual receipt printer, and the counter window
# (or the UI in a browser without a display).
DEMO_CLOUD_PORT="${PANTROVA_DEMO_CLOUD_PORT:-8080}"

demo_children=()
demo_stop() {
  local pid
  for pid in "${demo_children[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

# Starts a child in the background (its output in LOG) and waits for its "listening" line.
demo_start_listening() {
  local log="$1"
  shift
  "$@" >"$log" 2>&1 &
  demo_children+=("$!")
  local i
  for i in $(seq 1 300); do
    grep -q 'listening on' "$log" 2>/dev/null && return 0
    kill -0 "${demo_children[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  cat "$log" >&2
  return 1
}

demo_start_printer() {  # demo_start_printer FOLDER PORT
  mkdir -p "$1"
  demo_start_listening "$1/printer.log" "$BUILD_DIR/bin/virtual-printer" --port "$2" --out "$1"
}

# A virtual printer for every network printer of the demo outlet on this computer,
# each with its own jobs folder; the default bill printer's port and folder are kept.
DEMO_BILL_PORT=""
DEMO_BILL_OUT=""
demo_start_outlet_printers() {
  local out="$1" id port bill
  while read -r id port bill; do
    log "virtual printer $id on 127.0.0.1:$port, jobs in $out/$id"
    demo_start_printer "$out/$id" "$port" || return 1
    if [ "$bill" = true ]; then DEMO_BILL_PORT="$port"; DEMO_BILL_OUT="$out/$id"; fi
  done < <(node -e '
    const seed = require(process.argv[1]);
    for (const outlet of seed.outlets) for (const p of outlet.printers)
      if (p.connectionType === "LAN_TCP" && p.ipAddress === "127.0.0.1")
        console.log(p.id, p.port || 9100, p.isDefaultBill === true);' \
    "$POS_ROOT/cloud/seed/demo.json")
}

# Lays out a sample bill with the engine and sends the bytes to the printer on PORT.
demo_print_sample_bill() {  # demo_print_sample_bill PORT
  local sample="$POS_ROOT/engine/tests/golden/receipts/bill-58-dine-in-upi.input.json"
  local doc b64
  doc="$(node -e 'process.stdout.write(JSON.stringify(require(process.argv[1]).input))' "$sample" |
    "$BUILD_DIR/bin/pantrova-engine" bill-layout)"
  b64="$(node -e 'process.stdout.write(JSON.stringify({document: JSON.parse(process.argv[1]), copies: 1}))' "$doc" |
    "$BUILD_DIR/bin/pantrova-engine" encode-escpos |
    node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>process.stdout.write(JSON.parse(s).base64))')"
  node -e '
    const net = require("net");
    const socket = net.connect(Number(process.argv[2]), "127.0.0.1", () => socket.end(Buffer.from(process.argv[1], "base64")));
    socket.on("error", (e) => { console.error(e.message); process.exit(1); });' "$b64" "$1"
}

# The cloud's data stays in the per-user data folder, so pairings and orders survive a
# restart; it is seeded with the demo outlet while empty.
demo_cloud_data_dir() {
  local base="${XDG_DATA_HOME:-$HOME/.local/share}/com.pantrova.pos"
  if mkdir -p "$base/cloud" 2>/dev/null; then echo "$base/cloud"; else mktemp -d "${TMPDIR:-/tmp}/pantrova-cloud.XXXXXX"; fi
}

demo_start_cloud() {
  demo_start_listening "$2" "$BUILD_DIR/bin/pantrova-cloud" --port "$DEMO_CLOUD_PORT" --data "$1" --seed demo \
    --ui "$BUILD_DIR/ui-dist"
}

# The sign-in facts for whoever tries the demo: a fresh pairing code and the PINs of the seed.
demo_print_sign_in() {
  local data="$1"
  log "pairing code (valid 10 minutes): $("$BUILD_DIR/bin/pantrova-cloud" --data "$data" pair-code)"
  node -e '
    const seed = require(process.argv[1]);
    const roles = Object.fromEntries(seed.roles.map((r) => [r.id, r.name]));
    for (const s of seed.staff) if (s.pin) console.error(`[pos]   PIN ${s.pin}  ${roles[s.roleId]} (${s.name})`);' \
    "$POS_ROOT/cloud/seed/demo.json"
}

# How the tester plays the guests and the UPI provider while the demo runs.
demo_print_outside_world() {
  local cloud="$BUILD_DIR/bin/pantrova-cloud --data $1"
  log "a guest pays the UPI QR of a bill: $cloud upi-pay BILL_NUMBER   (e.g. INV-00001, as the settlement window shows it)"
  log "a guest calls from a table:        $cloud table-call T5 WATER   (WAITER, WATER or BILL)"
  log "the wallet OTP a guest received:   $cloud wallet-otp 9765432108"
  log "the e-bills sent on WhatsApp:      $cloud sent-bills"
}

demo_wait_for_job() {
  local out="$1" i
  for i in $(seq 1 100); do
    [ -f "$out/job-0001.txt" ] && return 0
    sleep 0.1
  done
  return 1
}

pos_demo() {
  local out
  out="$(mktemp -d "${TMPDIR:-/tmp}/pantrova-demo.XXXXXX")"
  trap demo_stop EXIT INT TERM

  log "sample bill totals (pantrova-engine compute-bill-totals)"
  node -e 'const c=require(process.argv[1]);process.stdout.write(JSON.stringify(c[0].input))' \
    "$POS_ROOT/engine/tests/cases/demo-bill.json" |
    "$BUILD_DIR/bin/pantrova-engine" compute-bill-totals |
    node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.stringify(JSON.parse(s),null,2)))'

  local cloud_data
  cloud_data="$(demo_cloud_data_dir)"
  log "cloud stand-in on http://127.0.0.1:$DEMO_CLOUD_PORT, data in $cloud_data"
  demo_start_cloud "$cloud_data" "$out/cloud.log"
  demo_print_sign_in "$cloud_data"
  demo_print_outside_world "$cloud_data"

  demo_start_outlet_printers "$out"
  if [ -n "$DEMO_BILL_PORT" ]; then
    demo_print_sample_bill "$DEMO_BILL_PORT"
    demo_wait_for_job "$DEMO_BILL_OUT" &&
      { log "printed a sample bill:"; cat "$DEMO_BILL_OUT/job-0001.txt"; log "paper image: $DEMO_BILL_OUT/job-0001.png"; }
  fi

  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    log "opening the counter window (close it to end the demo)"
    PANTROVA_CLOUD_URL="${PANTROVA_CLOUD_URL:-http://127.0.0.1:$DEMO_CLOUD_PORT}" "$BUILD_DIR/bin/pantrova-pos"
  else
    log "no display: open the counter in a browser at http://127.0.0.1:$DEMO_CLOUD_PORT/ (Ctrl-C ends the demo)"
    wait "${demo_children[0]}"
  fi
}
