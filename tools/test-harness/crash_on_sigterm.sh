#!/usr/bin/env bash
# crash_on_sigterm.sh SERVER [ARGS...]: runs the server, and when asked to stop
# (SIGTERM) ends it and dies by SIGSEGV, as a server whose shutdown crashes
# would. The test harnesses must see that and fail; the harness tests use it.
"$@" &
server=$!
trap 'kill -KILL "$server" 2>/dev/null; trap - SEGV; kill -SEGV $$' TERM
wait "$server"
status=$?
# wait returns early when the trap ran; the trap has then ended this shell.
exit "$status"
