// Runs inside the test build of the host: calls the host through the real
// bridge and reports each outcome on the console as "SMOKE <name> <json>",
// then "SMOKE done". The smoke script judges the lines.
const params = new URLSearchParams(location.search);
const report = (name, value) => console.log(`SMOKE ${name} ${JSON.stringify(value)}`);

async function call(cmd, args) {
  try {
    return { ok: true, value: await window.__PANTROVA_HOST__.invoke(cmd, args) };
  } catch (error) {
    return { ok: false, error };
  }
}

async function served(path) {
  const response = await fetch(path);
  const body = await response.text();
  return {
    status: response.status,
    contentType: response.headers.get('content-type'),
    csp: response.headers.get('content-security-policy'),
    entryPage: body.includes('id="root"'),
  };
}

// Page code can neither switch the flag off nor swap the bridge.
function globalsStayFixed() {
  const bridge = window.__PANTROVA_HOST__;
  for (const name of ['__PANTROVA_DESKTOP__', '__PANTROVA_HOST__']) {
    try {
      window[name] = false;
    } catch {
      // strict mode: the write throws
    }
  }
  return window.__PANTROVA_DESKTOP__ === true && window.__PANTROVA_HOST__ === bridge && Object.isFrozen(bridge);
}

function pagePolicy() {
  let evalRefused = false;
  try {
    (0, eval)('1');
  } catch {
    evalRefused = true;
  }
  // The smallest WebAssembly module: magic number and version.
  const wasm = WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
  return { evalRefused, wasm };
}

async function secrets() {
  const sealed = await call('secret_protect', { text: 'lan-key-0123456789' });
  const opened = sealed.ok ? await call('secret_unprotect', { sealed: sealed.value.sealed }) : sealed;
  return { sealed, opened, damaged: await call('secret_unprotect', { sealed: 'AAAA' }) };
}

function nested(depth) {
  let value = 0;
  for (let i = 0; i < depth; i++) value = [value];
  return value;
}

// Calls the host could not read whole are refused by the page, never posted;
// the bridge keeps working afterwards.
async function hostile(port) {
  const data = btoa('x');
  return {
    deep: await call('list_os_printers', { v: nested(30000) }),
    deeper: await call('list_os_printers', { v: nested(100000) }),
    brokenText: await call('secret_protect', { text: 'a\ud800b' }),
    brokenName: await call('hub_start', { outletId: 'o\udc00', lanKey: '0123456789abcdef' }),
    functionValue: await call('hub_start', { outletId: 'o', lanKey: '0123456789abcdef', extra: () => 1 }),
    tooLarge: await call('print_raw_tcp', { host: '127.0.0.1', port, dataBase64: 'A'.repeat(9 << 20), timeoutMs: 500 }),
    cutHost: await call('print_raw_tcp', { host: '127.0.0.1\u0000evil', port, dataBase64: data, timeoutMs: 500 }),
    late: await call('test_answer_late'),
    stillWorks: await call('list_os_printers'),
  };
}

// A frame inside the page posts to the host directly, without the main frame's key.
function frameProbe() {
  return new Promise((resolve) => {
    const frame = document.createElement('iframe');
    frame.addEventListener('load', resolve, { once: true });
    frame.src = '/frame-probe.html';
    document.body.append(frame);
  });
}

async function run() {
  report('flag', { desktop: window.__PANTROVA_DESKTOP__ === true, settings: window.__PANTROVA_SETTINGS__, fixed: globalsStayFixed() });
  report('entry', await served('/index.html'));
  report('route', await served('/floor'));
  report('missing', await served('/assets/missing-file.js'));
  report('policy', pagePolicy());
  const data = btoa('PANTROVA SMOKE PRINT');
  report('print_raw_tcp', await call('print_raw_tcp', { host: '127.0.0.1', port: Number(params.get('port')), dataBase64: data, timeoutMs: 5000 }));
  report('print_raw_tcp_refused', await call('print_raw_tcp', { host: '127.0.0.1', port: 70000, dataBase64: data, timeoutMs: 5000 }));
  report('print_raw_os', await call('print_raw_os', { printerName: 'pantrova-smoke', dataBase64: data }));
  report('print_raw_os_missing', await call('print_raw_os', { printerName: 'pantrova-smoke-missing', dataBase64: data }));
  report('list_os_printers', await call('list_os_printers'));
  report('hub_start', await call('hub_start', { outletId: 'outlet-1', lanKey: '0123456789abcdef' }));
  report('secrets', await secrets());
  report('hostile', await hostile(Number(params.get('port'))));
  await frameProbe();
  report('done', {});
}

run().catch((error) => report('crashed', String(error)));
