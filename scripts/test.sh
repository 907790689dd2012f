# ./pos test: every suite, then the skipped cases by name with their reasons,
# then one line "N passed, N failed, N skipped".
PASSED=0
FAILED=0
SKIPPED=0
SKIPS=()

count() {  # count SUITE PASSED FAILED [SKIPPED]
  local skipped="${4:-0}"
  log "$1: $2 passed, $3 failed, $skipped skipped"
  PASSED=$((PASSED + $2))
  FAILED=$((FAILED + $3))
  SKIPPED=$((SKIPPED + skipped))
}

# A suite that should have run and did not is a failure, never a silence.
missing() {  # missing SUITE WHY
  log "$1 did not run: $2"
  count "$1" 0 1
}

# Adds the "name: reason" lines on stdin to the list printed at the end.
note_skips() {
  local line
  while IFS= read -r line; do
    [ -n "$line" ] && SKIPS+=("$line")
  done
}

# CTest: GoogleTest suites of engine, host and cloud, and the scripted tests.
# Its JUnit report gives each test's result and output, so skipped tests are
# counted apart and named with the reason they printed.
suite_ctest() {
  local out="$BUILD_DIR/ctest.log" report="$BUILD_DIR/ctest.xml"
  rm -f "$report"
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(pos_jobs)" --timeout 600 --output-junit "$report") >"$out" 2>&1 || true
  local line
  line="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$out" | tail -1 || true)"
  if [ -z "$line" ] || [ ! -f "$report" ]; then
    cat "$out" >&2
    missing ctest "no result from CTest"
    return
  fi
  local counts p f s
  counts="$(node "$POS_ROOT/scripts/ctest_report.mjs" counts "$report")"
  read -r p f s <<<"$counts"
  [ "$f" -gt 0 ] && ctest_failures "$out" >&2
  note_skips < <(node "$POS_ROOT/scripts/ctest_report.mjs" skips "$report")
  count ctest "$p" "$f" "$s"
}

# What a failing run needs to be read from CI's output: each failed test's
# own output (CTest prints it after the test's result line), then the list.
ctest_failures() {  # ctest_failures LOG
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { keep = ($0 !~ / Passed /) }
    /^The following tests FAILED:/ { keep = 1 }
    keep && !/^ +Start +[0-9]+: / { print }
  ' "$1"
}

# Vitest: UI units and the shared engine cases through engine.wasm.
suite_vitest() {
  if [ ! -f "$POS_ROOT/ui/package.json" ]; then
    missing vitest "no ui/package.json"
    return
  fi
  local report="$BUILD_DIR/vitest.json"
  rm -f "$report"
  (cd "$POS_ROOT/ui" && npx vitest run --reporter=default --reporter=json --outputFile="$report") >&2 || true
  vitest_report vitest "$report"
}

# Counts a Vitest JSON report; a run that failed without a failing test
# (a file that did not load) counts as one failure.
vitest_report() {  # vitest_report SUITE REPORT
  if [ ! -f "$2" ]; then
    missing "$1" "Vitest wrote no report"
    return
  fi
  local p f s
  read -r p f s <<<"$(node "$POS_ROOT/scripts/vitest_report.mjs" counts "$2")"
  note_skips < <(node "$POS_ROOT/scripts/vitest_report.mjs" skips "$2")
  count "$1" "$p" "$f" "$s"
}

# End to end: the built UI served by pantrova-cloud, in Chromium.
suite_e2e() {
  if [ ! -f "$POS_ROOT/ui/vitest.e2e.config.ts" ]; then
    missing e2e "no ui/vitest.e2e.config.ts"
    return
  fi
  if ! compgen -G "$POS_ROOT/ui/e2e/*.e2e.ts" >/dev/null; then
    missing e2e "no test files in ui/e2e"
    return
  fi
  local report="$BUILD_DIR/e2e.json"
  rm -f "$report"
  (cd "$POS_ROOT/ui" && PANTROVA_BIN_DIR="$BUILD_DIR/bin" PANTROVA_UI_DIST="$BUILD_DIR/ui-dist" \
    PANTROVA_CRASHING_BIN_DIR="$BUILD_DIR/harness/crash-on-sigterm" \
    npx vitest run -c vitest.e2e.config.ts --reporter=default --reporter=json --outputFile="$report") >&2 || true
  vitest_report e2e "$report"
  log "e2e screenshots of each screen at each counter size: $BUILD_DIR/screens/"
}

# Short, bounded fuzz runs; each target counts as one test.
suite_fuzz() {
  local dir="$BUILD_DIR/fuzz"
  if ! compgen -G "$dir/fuzz_*" >/dev/null; then
    missing fuzz "no fuzz targets in $dir"
    return
  fi
  local target
  for target in "$dir"/fuzz_*; do
    local name corpus
    name="$(basename "$target")"
    if [ ! -x "$target" ]; then
      missing "$name" "$target is not executable"
      continue
    fi
    corpus="$(mktemp -d)"
    if "$target" -max_total_time="${POS_FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 "$corpus" \
        >"$BUILD_DIR/$name.log" 2>&1; then
      count "$name" 1 0
    else
      tail -40 "$BUILD_DIR/$name.log" >&2
      count "$name" 0 1
    fi
    rm -rf "$corpus"
  done
}

# Layering: the cloud's CMake targets link each other in one direction only.
# The finder first proves itself on a planted cycle.
suite_cloud_layers() {
  local dir="$BUILD_DIR/graphviz" planted
  rm -rf "$dir" && mkdir -p "$dir"
  planted="$(printf '"a" -> "b"  // cloud_a -> cloud_b\n"b" -> "a"  // cloud_b -> cloud_a\n' >"$dir/planted.dot" &&
    "$POS_ROOT/scripts/target_cycles.sh" "$dir/planted.dot" cloud_ || true)"
  if [ "$planted" != "cloud_a -> cloud_b -> cloud_a" ] && [ "$planted" != "cloud_b -> cloud_a -> cloud_b" ]; then
    log "cloud-layers: the cycle finder missed a planted cycle (got: $planted)"
    count cloud-layers 0 1
    return
  fi
  printf 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n' \
    >"$BUILD_DIR/CMakeGraphVizOptions.cmake"
  if ! (cd "$BUILD_DIR" && cmake --graphviz="$dir/targets.dot" . >"$dir/cmake.log" 2>&1) ||
      ! "$POS_ROOT/scripts/target_cycles.sh" "$dir/targets.dot" cloud_ >&2; then
    log "cloud-layers: the cloud's targets above link each other in a circle"
    count cloud-layers 0 1
  elif ! "$POS_ROOT/scripts/include_families.sh" "$POS_ROOT/cloud/src" cloud_ >"$dir/includes.dot" ||
      ! "$POS_ROOT/scripts/target_cycles.sh" "$dir/includes.dot" cloud_ >&2; then
    # The shared include path lets a header through without a link: the same rule, on the includes.
    log "cloud-layers: the cloud's folders above include each other's headers in a circle"
    count cloud-layers 0 1
  else
    count cloud-layers 1 0
  fi
}

# ESLint over the UI: TypeScript's rules and the folders' layering. The
# layering rule first proves itself on a planted wrong-way import.
suite_eslint() {
  if [ ! -f "$POS_ROOT/ui/eslint.config.js" ]; then
    missing eslint "no ui/eslint.config.js"
    return
  fi
  local planted
  planted="$(cd "$POS_ROOT/ui" && printf "import { useShellStore } from '../shell/shellStore';\nexport const planted = useShellStore;\n" |
    npx eslint --stdin --stdin-filename src/session/planted.ts 2>&1 || true)"
  if ! grep -q 'import/no-restricted-paths' <<<"$planted"; then
    log "eslint: the layering rule let a planted import of shell/ from session/ through"
    count eslint 0 1
    return
  fi
  if (cd "$POS_ROOT/ui" && npx eslint --max-warnings=0 .) >&2; then
    count eslint 1 0
  else
    log "eslint: the UI has lint errors (above)"
    count eslint 0 1
  fi
}

pos_test() {
  suite_ctest
  suite_cloud_layers
  suite_eslint
  suite_vitest
  suite_e2e
  suite_fuzz
  if [ "${#SKIPS[@]}" -gt 0 ]; then
    echo "skipped:"
    printf '  %s\n' "${SKIPS[@]}"
  fi
  echo "$PASSED passed, $FAILED failed, $SKIPPED skipped"
  [ "$FAILED" -eq 0 ]
}
