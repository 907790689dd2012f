// Reads a Vitest JSON report (--reporter=json).
//   node vitest_report.mjs counts REPORT   prints "PASSED FAILED SKIPPED"
//   node vitest_report.mjs skips REPORT    prints "FILE > NAME: REASON" per skipped case
// A run that failed without a failing test (a file that did not load) counts
// as one failure.
import { readFileSync } from 'node:fs';
import { relative } from 'node:path';

const [mode, report] = process.argv.slice(2);
const run = JSON.parse(readFileSync(report, 'utf8'));

if (mode === 'counts') {
  const failed = run.numFailedTests + (run.success === false && run.numFailedTests === 0 ? 1 : 0);
  console.log(`${run.numPassedTests} ${failed} ${run.numPendingTests + run.numTodoTests}`);
} else if (mode === 'skips') {
  for (const file of run.testResults ?? []) {
    for (const test of file.assertionResults ?? []) {
      if (test.status !== 'pending' && test.status !== 'skipped' && test.status !== 'todo') continue;
      const why = test.status === 'todo' ? 'marked todo' : 'skipped by its file (skip or skipIf)';
      console.log(`${relative(process.cwd(), file.name)} > ${test.fullName}: ${why}`);
    }
  }
} else {
  console.error('usage: vitest_report.mjs counts|skips REPORT');
  process.exit(2);
}
