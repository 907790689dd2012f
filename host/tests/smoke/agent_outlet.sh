# The demo outlet printing in agent mode through a real desktop host: virtual
# printers, the cloud on a seed that points the outlet's printers at them, and
# the host paired first (the main counter, the outlet's print agent) and signed
# in. Sourced after lib.sh and counter_signin.sh.

# start_printer NAME VIRTUAL_PRINTER: a virtual printer on a free port; its port in NAME_PORT.
start_printer() {
  mkdir -p "$SMOKE_DIR/$1"
  start_server "$1" "$2" --port 0 --out "$SMOKE_DIR/$1"
  wait_for 30 "the virtual printer $1" log_has "$1" "listening on"
  printf -v "${1}_PORT" '%s' "$(grep -o 'listening on [0-9.]*:[0-9]*' "$SMOKE_DIR/$1.log" | head -n1 | cut -d: -f2)"
}

# agent_outlet_seed OUT BILL KITCHEN TANDOOR BAR: the demo seed in agent mode
# with its four printers on these ports.
agent_outlet_seed() {
  node -e '
    const [seedFile, out, bill, kitchen, tandoor, bar] = process.argv.slice(1);
    const seed = require(seedFile);
    const ports = { "printer-bill": bill, "printer-kitchen": kitchen, "printer-tandoor": tandoor, "printer-bar": bar };
    for (const outlet of seed.outlets) {
      outlet.outlet.settings.printMode = "AGENT";
      for (const printer of outlet.printers) printer.port = Number(ports[printer.id]);
    }
    require("fs").writeFileSync(out, JSON.stringify(seed));
  ' "$SMOKE_SEED" "$@"
}

# start_agent_outlet CLOUD SEED POS PIN [CLOUD ARGS…]: the cloud on the seed
# (CLOUD_DATA, CLOUD_PORT, CLOUD_URL), then the host as the main counter signed in with PIN.
start_agent_outlet() {
  local cloud="$1" seed="$2" pos="$3" pin="$4"
  shift 4
  CLOUD_DATA="$SMOKE_DIR/cloud"
  mkdir -p "$CLOUD_DATA"
  CLOUD_PORT="$(free_port)"
  start_server cloud "$cloud" --port "$CLOUD_PORT" --data "$CLOUD_DATA" --seed-file "$seed" "$@"
  wait_for 60 "the cloud service" log_has cloud "[cloud] listening on"
  CLOUD_URL="http://127.0.0.1:$CLOUD_PORT"

  # The first device paired takes the main counter, the outlet's print agent.
  export PANTROVA_HUB_PORT=0
  start_host counter "$pos" HOME="$SMOKE_DIR" PANTROVA_CLOUD_URL="$CLOUD_URL"
  wait_for 60 "the main window" has_main_window
  sign_in_counter "$cloud" "$CLOUD_DATA" "$pin"
  [ "$(sqlite3 -readonly "$CLOUD_DATA/cloud.sqlite" "SELECT terminal_id FROM auth_devices")" = terminal-main-counter ] ||
    fail "the counter did not pair as the main counter"
}
