// node vnc_screens.mjs SOCKET WxH WxH: asks an Xvnc server, over its RFB unix
// socket, for two screens side by side (ExtendedDesktopSize), which its RandR
// then reports as two outputs and monitors (see `xrandr --listmonitors`).
import net from 'node:net';

const [socketPath, left, right] = process.argv.slice(2);
const screens = [left, right].map((size) => size.split('x').map(Number));
const RFB_VERSION = 'RFB 003.008\n';
const SECURITY_NONE = 1;
const SET_ENCODINGS = 2;
const SET_DESKTOP_SIZE = 251;
const EXTENDED_DESKTOP_SIZE = -308;

const socket = net.connect(socketPath);
let input = Buffer.alloc(0);
let step = 'version';

function setDesktopSize() {
  const message = Buffer.alloc(8 + 16 * screens.length);
  message.writeUInt8(SET_DESKTOP_SIZE, 0);
  message.writeUInt16BE(screens.reduce((sum, [width]) => sum + width, 0), 2);
  message.writeUInt16BE(Math.max(...screens.map(([, height]) => height)), 4);
  message.writeUInt8(screens.length, 6);
  let x = 0;
  screens.forEach(([width, height], index) => {
    const at = 8 + 16 * index;
    message.writeUInt32BE(index + 1, at);
    message.writeUInt16BE(x, at + 4);
    message.writeUInt16BE(0, at + 6);
    message.writeUInt16BE(width, at + 8);
    message.writeUInt16BE(height, at + 10);
    x += width;
  });
  return message;
}

function take(length) {
  if (input.length < length) return null;
  const bytes = input.subarray(0, length);
  input = input.subarray(length);
  return bytes;
}

function advance() {
  for (;;) {
    if (step === 'version') {
      if (!take(RFB_VERSION.length)) return;
      socket.write(RFB_VERSION);
      step = 'security';
    } else if (step === 'security') {
      if (input.length < 1 || input.length < 1 + input[0]) return;
      const types = take(1 + input[0]).subarray(1);
      if (!types.includes(SECURITY_NONE)) throw new Error('the server wants a password');
      socket.write(Buffer.from([SECURITY_NONE]));
      step = 'result';
    } else if (step === 'result') {
      const result = take(4);
      if (!result) return;
      if (result.readUInt32BE(0) !== 0) throw new Error('the server refused the connection');
      socket.write(Buffer.from([1]));  // shared
      step = 'init';
    } else if (step === 'init') {
      if (input.length < 24 || input.length < 24 + input.readUInt32BE(20)) return;
      take(24 + input.readUInt32BE(20));
      const encodings = Buffer.alloc(8);
      encodings.writeUInt8(SET_ENCODINGS, 0);
      encodings.writeUInt16BE(1, 2);
      encodings.writeInt32BE(EXTENDED_DESKTOP_SIZE, 4);
      // The server reads the request before it sees the end of the stream.
      socket.end(Buffer.concat([encodings, setDesktopSize()]));
      step = 'sent';
    } else {
      return;
    }
  }
}

socket.on('data', (chunk) => {
  input = Buffer.concat([input, chunk]);
  try {
    advance();
  } catch (error) {
    console.error(`vnc_screens: ${error.message}`);
    process.exit(1);
  }
});
socket.on('error', (error) => {
  console.error(`vnc_screens: ${error.message}`);
  process.exit(1);
});
