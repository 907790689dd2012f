// Prints each benchmark figure with its baseline and the ratio; a row with a
// limit reads "ok" or "OVER", and any OVER makes the run's exit status 1.
// rows: [name, value µs, baseline µs, limit or null]
function printRatios(rows) {
  let failed = 0;
  const us = (v) => `${v.toFixed(1)} µs`;
  for (const [name, value, baseline, limit] of rows) {
    const ratio = value / baseline;
    const verdict = limit === null ? '' : ratio <= limit ? `  ok (≤ ${limit})` : `  OVER (> ${limit})`;
    if (limit !== null && ratio > limit) failed++;
    console.log(`${name}: ${us(value)} against ${us(baseline)} = ${ratio.toFixed(2)}×${verdict}`);
  }
  process.exitCode = failed ? 1 : 0;
}

module.exports = { printRatios };
