#!/bin/sh
# expect_failure.sh TEXT COMMAND...: passes when COMMAND fails and its output
# says TEXT; a command that passes, or fails for another reason, fails this.
text="$1"
shift
output="$("$@" 2>&1)"
status=$?
if [ "$status" -eq 0 ]; then
  printf '%s\n' "$output"
  echo "expected a failure, but it passed: $*" >&2
  exit 1
fi
case "$output" in
  *"$text"*) echo "failed as expected (status $status): $text" ;;
  *)
    printf '%s\n' "$output"
    echo "failed (status $status), but without \"$text\": $*" >&2
    exit 1
    ;;
esac
