#!/usr/bin/env bash
# Hub benchmarks on loopback: fan-out to 199 long polls, signed PUT throughput,
# and the save at the largest realistic state; each figure with its baseline
# and the ratio, OVER where a target is missed.
set -euo pipefail
build="${1:?build folder}"
"$build/bin/hub_bench" "$build/hub-bench-work" >"$build/hub_bench.json"

node - "$build/hub_bench.json" <<'JS'
const { fanOut, throughput, save } = require(process.argv[2]);
const interval = 250; // ms between the saver's turns
const rows = [
  [`fan-out: ${fanOut.pollers} long polls woken by one PUT, vs a loopback health round trip`,
    fanOut.fanOutUs, fanOut.healthUs, 'µs', null],
  [`signed PUT p99, ${throughput.clients} clients on 500 open orders, vs a loopback health round trip`,
    throughput.p99Us, throughput.healthUs, 'µs', null],
  [`signed PUT throughput, ${throughput.clients} clients, vs one client's health probes in a row`,
    throughput.requestsPerSecond, 1e6 / throughput.healthUs, 'req/s', null],
  [`save: lock held to copy ${save.orders} orders and ${save.logEntries} log entries (worst of the runs) vs 1 ms`,
    save.copyWorstUs, 1000, 'µs', 1],
  [`save: whole save of ${save.fileMB.toFixed(1)} MB (median) vs the ${interval} ms interval`,
    save.saveMedianMs, interval, 'ms', 0.5],
  [`save: whole save (worst of the runs) vs the ${interval} ms interval`, save.saveWorstMs, interval, 'ms', 1],
  ['save: serialising alone (streamed, as the saver does) vs the whole save', save.serialiseMedianMs, save.saveMedianMs, 'ms', null],
  ['save: writing and flushing the ready text alone vs the whole save', save.writeMedianMs, save.saveMedianMs, 'ms', null],
];
let failed = 0;
const show = (value, unit) => `${value.toFixed(value < 10 ? 2 : 0)} ${unit}`;
for (const [name, value, baseline, unit, limit] of rows) {
  const ratio = value / baseline;
  const verdict = limit === null ? '' : ratio <= limit ? `  ok (≤ ${limit})` : `  OVER (> ${limit})`;
  if (limit !== null && ratio > limit) failed++;
  console.log(`${name}: ${show(value, unit)} against ${show(baseline, unit)} = ${ratio.toFixed(2)}×${verdict}`);
}
process.exitCode = failed ? 1 : 0;
JS
