# ./pos test: every suite, then one line "N passed, N failed".
PASSED=0
FAILED=0

count() {  # count SUITE PASSED FAILED
  log "$1: $2 passed, $3 failed"
  PASSED=$((PASSED + $2))
  FAILED=$((FAILED + $3))
}

# CTest: GoogleTest suites of engine, host and cloud.
suite_ctest() {
  local out="$BUILD_DIR/ctest.log"
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(pos_jobs)" --timeout 600) >"$out" 2>&1 || true
  local line total failed
  line="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$out" | tail -1 || true)"
  if [ -z "$line" ]; then
    cat "$out" >&2
    count ctest 0 1
    return
  fi
  failed="$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")"
  total="$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")"
  [ "$failed" -gt 0 ] && ctest_failures "$out" >&2
  count ctest $((total - failed)) "$failed"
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
  [ -f "$POS_ROOT/ui/package.json" ] || return 0
  local report="$BUILD_DIR/vitest.json"
  rm -f "$report"
  (cd "$POS_ROOT/ui" && npx vitest run --reporter=default --reporter=json --outputFile="$report") >&2 || true
  vitest_report vitest "$report"
}

# Counts a Vitest JSON report; a run that failed without a failing test
# (a file that did not load) counts as one failure.
vitest_report() {  # vitest_report SUITE REPORT
  if [ ! -f "$2" ]; then
    count "$1" 0 1
    return
  fi
  local p f
  p="$(node -e 'const r=require(process.argv[1]);console.log(r.numPassedTests)' "$2")"
  f="$(node -e 'const r=require(process.argv[1]);console.log(r.numFailedTests+(r.success===false&&r.numFailedTests===0?1:0))' "$2")"
  count "$1" "$p" "$f"
}

# End to end: the built UI served by pantrova-cloud, in Chromium.
suite_e2e() {
  [ -f "$POS_ROOT/ui/vitest.e2e.config.ts" ] || return 0
  compgen -G "$POS_ROOT/ui/e2e/*.e2e.ts" >/dev/null || return 0
  local report="$BUILD_DIR/e2e.json"
  rm -f "$report"
  (cd "$POS_ROOT/ui" && PANTROVA_BIN_DIR="$BUILD_DIR/bin" PANTROVA_UI_DIST="$BUILD_DIR/ui-dist" \
    npx vitest run -c vitest.e2e.config.ts --reporter=default --reporter=json --outputFile="$report") >&2 || true
  vitest_report e2e "$report"
  log "e2e screenshots of each screen at each counter size: $BUILD_DIR/screens/"
}

# Short, bounded fuzz runs; each target counts as one test.
suite_fuzz() {
  local dir="$BUILD_DIR/fuzz"
  [ -d "$dir" ] || return 0
  local target
  for target in "$dir"/fuzz_*; do
    [ -x "$target" ] || continue
    local name corpus
    name="$(basename "$target")"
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

pos_test() {
  suite_ctest
  suite_vitest
  suite_e2e
  suite_fuzz
  echo "$PASSED passed, $FAILED failed"
  [ "$FAILED" -eq 0 ]
}
