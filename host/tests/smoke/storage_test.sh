#!/usr/bin/env bash
# Local storage and IndexedDB of the pages live in the per-user data folder and
# outlast the program: a second run finds what the first one stored.
# Usage: storage_test.sh PANTROVA_POS_TESTING
source "$(dirname "$0")/lib.sh"
TESTING_POS="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"

smoke_folders
smoke_xserver

# run_once NAME: one run of the storage page, ended the polite way.
run_once() {
  start_host "$1" "$TESTING_POS" PANTROVA_TEST_PAGE_DIR="$HERE/../page" PANTROVA_TEST_PAGE=/storage-test.html
  wait_for 60 "the $1 run to store its mark" log_has "$1" "SMOKE stored"
  local pid_var="${1}_PID"
  stop_server "${!pid_var}" "the $1 run" || fail "the $1 run did not end cleanly"
}

run_once first
log_has first 'SMOKE found {"local":null,"indexedDb":null}' || fail "the first run found stored data"
run_once second
log_has second 'SMOKE found {"local":"seen","indexedDb":"seen"}' || fail "the second run lost the stored data"
[ -d "$XDG_DATA_HOME/com.pantrova.pos/webview/data" ] || fail "the storage is not in the data folder"
echo "storage outlasts the program"
