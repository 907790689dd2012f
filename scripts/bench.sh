# ./pos bench: every benchmark, each figure with its baseline and ratio.
# Every runner runs even when an earlier one reports a figure OVER its target.
pos_bench() {
  local runner status=0
  log "building the benchmarks"
  cmake --build "$BUILD_DIR" -j "$(pos_jobs)" --target pantrova_benchmarks >&2
  for runner in \
    "$POS_ROOT"/engine/bench/run.sh \
    "$POS_ROOT"/host/hub/bench/run.sh \
    "$POS_ROOT"/cloud/bench/run.sh \
    "$POS_ROOT"/ui/bench/run.sh; do
    [ -x "$runner" ] || continue
    "$runner" "$BUILD_DIR" || status=1
  done
  return "$status"
}
