# ./pos demo: at this stage, a sample bill of the demo kind through the engine.
pos_demo() {
  local sample="$POS_ROOT/engine/tests/cases/demo-bill.json"
  log "sample bill through pantrova-engine compute-bill-totals"
  node -e 'const c=require(process.argv[1]);process.stdout.write(JSON.stringify(c[0].input))' "$sample" |
    "$BUILD_DIR/bin/pantrova-engine" compute-bill-totals |
    node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.stringify(JSON.parse(s),null,2)))'
}
