#!/usr/bin/env bash
# The smoke harness itself: a test whose server ends cleanly when stopped
# passes, and one whose server crashes on SIGTERM fails and says so.
# Usage: harness_test.sh PANTROVA_CLOUD CRASHING_PANTROVA_CLOUD
set -uo pipefail
LIB="$(cd "$(dirname "$0")" && pwd)/lib.sh"

# A smoke test that only starts the cloud and waits for it to listen.
run_smoke() {  # run_smoke CLOUD
  bash -c '
    source "$1"
    mkdir -p "$SMOKE_DIR/cloud-data"
    start_server cloud "$2" --port 0 --data "$SMOKE_DIR/cloud-data"
    wait_for 60 "the cloud service" log_has cloud "[cloud] listening on"
  ' _ "$LIB" "$1" 2>&1
}

failures=0
check() {  # check WHAT CLOUD EXPECTED_STATUS EXPECTED_TEXT
  local output status
  output="$(run_smoke "$2")"
  status=$?
  if [ "$status" -ne "$3" ] || [[ "$output" != *"$4"* ]]; then
    echo "FAIL: $1: status $status (expected $3), output:" >&2
    printf '%s\n' "$output" >&2
    failures=$((failures + 1))
  fi
}
check "a server that stops cleanly" "$1" 0 ""
check "a server that crashes when stopped" "$2" 1 "FAIL: cloud was killed by signal 11 (SIGSEGV)"
[ "$failures" -eq 0 ] && echo "the smoke harness tells a clean stop from a crash"
