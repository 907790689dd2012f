#!/usr/bin/env bash
# The counter comes back by itself when its page process dies, and after
# repeated deaths in a short while shows its stop screen instead of a dead
# window. Usage: page_process_test.sh PANTROVA_POS_TESTING
source "$(dirname "$0")/lib.sh"
TESTING_POS="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"

smoke_folders
smoke_xserver
start_host testing "$TESTING_POS" \
  HOME="$SMOKE_DIR" \
  PANTROVA_TEST_PAGE_DIR="$HERE/../page" \
  PANTROVA_TEST_PAGE="/page-process-test.html"

ready_count() { grep -c "SMOKE page_ready$" "$SMOKE_DIR/testing.log" || true; }
ready_at_least() { [ "$(ready_count)" -ge "$1" ]; }

# The page processes of the host this test started: its descendants running WebKitWebProcess.
page_processes() {
  ps -e -o pid=,ppid=,args= | awk -v root="$testing_PID" '
    { parent[$1] = $2; program[$1] = $3 }
    END {
      for (pid in parent) {
        if (program[pid] !~ /WebKitWebProcess$/) continue
        for (up = parent[pid]; up > 1; up = parent[up]) if (up == root) { print pid; break }
      }
    }'
}
has_page_process() { [ -n "$(page_processes)" ]; }

kill_page_process() {
  wait_for 30 "a page process of the host" has_page_process
  local pid
  for pid in $(page_processes); do kill -KILL "$pid" 2>/dev/null || true; done
}

wait_for 90 "the page to load" ready_at_least 1
kill_page_process
wait_for 60 "the host to log the ended page process" log_has testing "[host] the page process ended because it crashed; loading the page again"
wait_for 90 "the page to come back" ready_at_least 2
has_main_window || fail "the main window is gone"

# Two more within the minute: the host stops reloading and says so.
kill_page_process
wait_for 90 "the page to come back a second time" ready_at_least 3
kill_page_process
wait_for 60 "the stop screen" log_has testing "times within 60 seconds; showing the stop screen"
has_main_window || fail "the main window is gone after the stop screen"
kill -0 "$testing_PID" 2>/dev/null || fail "the host ended instead of showing the stop screen"
echo "the page came back after its process ended, and the stop screen followed repeated ends"
