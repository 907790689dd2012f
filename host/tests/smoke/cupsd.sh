# A private CUPS scheduler for one smoke test: its own folders and port, so
# no system CUPS is touched. Source after lib.sh; exports CUPS_SERVER.

start_private_cupsd() {
  local root="$SMOKE_DIR/cups" port
  port="$(free_port)"
  mkdir -p "$root"/{spool,tmp,cache,state,log}
  # The scheduler's backends run as lp and must reach the spool below.
  chmod 0755 "$SMOKE_DIR" "$root" "$root"/*
  cat >"$root/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$root/cups-files.conf" <<CONF
User lp
Group lp
SystemGroup root
ServerRoot $root
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
Printcap $root/printcap
CONF
  cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" >"$SMOKE_DIR/cupsd.log" 2>&1 &
  SMOKE_PIDS+=($!)
  export CUPS_SERVER="127.0.0.1:$port"
  cupsd_answers() { [ "$(lpstat -h "$CUPS_SERVER" -r 2>/dev/null)" = "scheduler is running" ]; }
  wait_for 30 "the private CUPS scheduler" cupsd_answers
}

# add_raw_queue NAME DEVICE_PORT: a raw queue that sends its jobs to the port.
add_raw_queue() {
  lpadmin -h "$CUPS_SERVER" -p "$1" -E -v "socket://127.0.0.1:$2" -m raw >>"$SMOKE_DIR/cupsd.log" 2>&1 ||
    fail "the queue $1 could not be made"
}
