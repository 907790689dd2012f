// Reads CTest's JUnit report (ctest --output-junit).
//   node ctest_report.mjs counts REPORT   prints "PASSED FAILED SKIPPED"
//   node ctest_report.mjs skips REPORT    prints "NAME: REASON" per skipped test
// A test that did not run for any other reason (its program missing) failed.
import { readFileSync } from 'node:fs';

const [mode, report] = process.argv.slice(2);
const xml = readFileSync(report, 'utf8');

const unescape = (text) =>
  text
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&amp;/g, '&');

const attribute = (tag, name) => unescape(new RegExp(`\\s${name}="([^"]*)"`).exec(tag)?.[1] ?? '');

// GoogleTest prints "file:line: Skipped", the reason, then "[  SKIPPED ] name".
function skipReason(output) {
  const found = /^[^\n]*: Skipped\n([\s\S]*?)\n?\[  SKIPPED \]/m.exec(output);
  const reason = found?.[1]?.trim().replace(/\s*\n\s*/g, ' ');
  return reason || 'skipped without a reason';
}

const cases = [...xml.matchAll(/<testcase\b([^>]*?)(?:\/>|>([\s\S]*?)<\/testcase>)/g)].map(([, tag, body = '']) => {
  const status = attribute(tag, 'status');
  const skipMessage = /<skipped\b([^>]*)/.exec(body);
  const output = unescape(/<system-out>([\s\S]*?)<\/system-out>/.exec(body)?.[1] ?? '');
  const skippedOnPurpose =
    status === 'disabled' ||
    (status === 'notrun' && skipMessage !== null && /SKIP_(REGULAR_EXPRESSION_MATCHED|RETURN_CODE)/.test(skipMessage[1]));
  return {
    name: attribute(tag, 'name'),
    result: status === 'run' ? 'passed' : skippedOnPurpose ? 'skipped' : 'failed',
    reason: status === 'disabled' ? 'disabled in the build' : skipReason(output),
  };
});

if (mode === 'counts') {
  const tally = (result) => cases.filter((c) => c.result === result).length;
  console.log(`${tally('passed')} ${tally('failed')} ${tally('skipped')}`);
} else if (mode === 'skips') {
  for (const c of cases.filter((c) => c.result === 'skipped')) console.log(`${c.name}: ${c.reason}`);
} else {
  console.error('usage: ctest_report.mjs counts|skips REPORT');
  process.exit(2);
}
