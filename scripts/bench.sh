# ./pos bench: every benchmark, each figure with its baseline and ratio.
pos_bench() {
  local runner
  for runner in "$POS_ROOT"/engine/bench/run.sh; do
    [ -x "$runner" ] && "$runner" "$BUILD_DIR"
  done
}
