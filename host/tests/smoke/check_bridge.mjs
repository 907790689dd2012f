// Judges the "SMOKE <name> <json>" lines the bridge test page printed.
// Usage: node check_bridge.mjs HOST_LOG
import { readFileSync } from 'node:fs';

const expectedPolicy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; " +
  "img-src 'self' data: blob: http: https:; font-src 'self' data:; " +
  "connect-src 'self' pantrova://localhost http: https: ws: wss:; frame-src 'self'; object-src 'none'";

const log = readFileSync(process.argv[2], 'utf8');
const reports = new Map();
for (const line of log.split('\n')) {
  const match = /SMOKE (\S+) (.*)$/.exec(line);
  if (match) reports.set(match[1], JSON.parse(match[2]));
}

const failures = [];
function expect(name, test, what) {
  const value = reports.get(name);
  let passed = false;
  try {
    passed = value !== undefined && test(value);
  } catch {
    passed = false;
  }
  if (!passed) failures.push(`${name}: expected ${what}, got ${JSON.stringify(value)}`);
}

expect('flag', (v) => v.desktop && v.fixed && v.settings.cloudBaseUrl === 'http://127.0.0.1:8080' && v.settings.version === '1.0.5',
  'the desktop flag and the settings');
expect('entry', (v) => v.status === 200 && v.entryPage && v.contentType.startsWith('text/html') && v.csp === expectedPolicy,
  'the entry page with the security policy');
expect('route', (v) => v.status === 200 && v.entryPage && v.csp === expectedPolicy, 'the entry page for an in-window route');
expect('missing', (v) => v.status === 404 && v.csp === expectedPolicy, '404 with the security policy');
expect('policy', (v) => v.evalRefused && v.wasm, 'eval refused and WebAssembly allowed');
expect('print_raw_tcp', (v) => v.ok && v.value === null, 'success with nothing');
expect('print_raw_tcp_refused', (v) => !v.ok && v.error === 'The argument "port" of "print_raw_tcp" must be a whole number from 0 to 65535',
  'the bridge refusing port 70000');
expect('print_raw_os', (v) => v.ok && v.value === null, 'success with nothing');
expect('print_raw_os_missing', (v) => !v.ok && v.error.startsWith('Printer "pantrova-smoke-missing" is not installed: '),
  'the missing-printer sentence');
expect('list_os_printers', (v) => v.ok && v.value.length === 1 && v.value[0].name === 'pantrova-smoke' && v.value[0].isDefault === true,
  'the one installed queue, marked default');
// The host logs the port its hub listens on: PANTROVA_HUB_PORT when set (0: any free port), else 7070.
const hubPort = Number(/\[hub\] serving on port (\d+)/.exec(log)?.[1]);
const wantedPort = Number(process.env.PANTROVA_HUB_PORT || 7070);
expect('hub_start', (v) => v.ok && v.value.devices === 0 && Array.isArray(v.value.lanUrls) &&
  v.value.lanUrls.every((url) => new RegExp(`^http://\\d+\\.\\d+\\.\\d+\\.\\d+:${hubPort}$`).test(url) &&
    !url.startsWith('http://127.')) &&
  hubPort > 0 && (wantedPort === 0 || hubPort === wantedPort),
  `{lanUrls, devices: 0} from a hub on port ${wantedPort || 'any'}`);
let health;
try {
  health = await (await fetch(`http://127.0.0.1:${hubPort}/hub/health`)).json();
} catch (error) {
  health = String(error);
}
reports.set('hub_health', health);
expect('hub_health', (v) => v.ok && v.app === 'pantrova-hub' && v.outletId === 'outlet-1' && v.ready === true,
  'the started hub answering its health probe for outlet-1');
expect('secrets', (v) => v.sealed.ok && v.opened.ok && v.opened.value.text === 'lan-key-0123456789' &&
  !v.damaged.ok && v.damaged.error === 'The sealed text is damaged or was sealed for another user',
  'a sealed secret that opens again, and a damaged one refused');
const cannotSend = (cmd, why) => `The arguments of "${cmd}" cannot be sent to the host: ${why}`;
expect('hostile', (v) =>
  v.deep.error === cannotSend('list_os_printers', 'a value is nested deeper than 32 levels') &&
  v.deeper.error === cannotSend('list_os_printers', 'a value is nested deeper than 32 levels') &&
  v.brokenText.error === cannotSend('secret_protect', 'a text holds a broken character') &&
  v.brokenName.error === cannotSend('hub_start', 'a text holds a broken character') &&
  v.functionValue.error === cannotSend('hub_start', 'a value is a function') &&
  v.tooLarge.error === 'The arguments of "print_raw_tcp" are larger than the 8388608 bytes it takes' &&
  v.cutHost.error === 'Printer address 127.0.0.1\u0000evil is not valid: the name holds a control character' &&
  v.late.error === 'The host did not answer "test_answer_late" within 2 seconds' &&
  v.stillWorks.ok,
  'each unsendable call refused by the page, the cut host refused, the late call given up, the bridge alive');
expect('frame_probe', (v) => v.posted && !v.hasBridge, 'a frame without the bridge posting on its own');
if (!/\[bridge\] a call from outside the main frame was refused/.test(log)) {
  failures.push('the host did not refuse the call posted by the frame');
}
expect('done', () => true, 'the page to finish');
if (reports.has('crashed')) failures.push(`the page crashed: ${JSON.stringify(reports.get('crashed'))}`);

for (const failure of failures) console.error(failure);
process.exit(failures.length === 0 ? 0 : 1);
