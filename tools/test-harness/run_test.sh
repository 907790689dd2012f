#!/bin/sh
# Runs one test program for CTest. GoogleTest makes the file named by
# TEST_PREMATURE_EXIT_FILE when it starts and removes it when its run is
# complete: a program that ends half-way (exit(0) in a test) leaves it behind,
# and that run fails whatever its exit status said.
marker="$(mktemp "${TMPDIR:-/tmp}/pantrova-test-run.XXXXXX")" || exit 1
rm -f "$marker"
TEST_PREMATURE_EXIT_FILE="$marker" "$@"
status=$?
if [ -e "$marker" ]; then
  rm -f "$marker"
  echo "$(basename "$1") ended before its tests were done (exit status $status)" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
