// A door in front of each printer: forwards every connection to the printer
// behind it and logs, when it ends, when its first byte arrived (ms of the
// wall clock, the same for every process of this computer) and how many bytes
// it carried, so that a ticket is told from a status query.
// Usage: node printerDoors.mjs NAME=PRINTER_PORT...
// Logs "door NAME listening on 127.0.0.1:PORT", then "job NAME FIRST_BYTE_MS BYTES".
/* global process, console */
import net from 'node:net';
import { performance } from 'node:perf_hooks';

const now = () => performance.timeOrigin + performance.now();

for (const pair of process.argv.slice(2)) {
  const [name, printerPort] = pair.split('=');
  const door = net.createServer((incoming) => {
    const printer = net.connect(Number(printerPort), '127.0.0.1');
    let firstByte = null;
    let bytes = 0;
    incoming.on('data', (chunk) => {
      firstByte ??= now();
      bytes += chunk.length;
    });
    incoming.pipe(printer).pipe(incoming);
    let logged = false;
    const close = () => {
      if (!logged && firstByte !== null) console.log(`job ${name} ${firstByte.toFixed(3)} ${bytes}`);
      logged = true;
      incoming.destroy();
      printer.destroy();
    };
    incoming.on('end', close);
    incoming.on('error', close);
    printer.on('error', close);
  });
  door.listen(0, '127.0.0.1', () => console.log(`door ${name} listening on 127.0.0.1:${door.address().port}`));
}
process.on('SIGTERM', () => process.exit(0));
