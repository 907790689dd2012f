// The server side of WebSocket (text frames only) for tests, enough to put
// the live socket against a real connection.
import { createHash } from 'node:crypto';
import type { Server } from 'node:http';
import type { Socket } from 'node:net';

const HANDSHAKE_GUID = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';

export interface WsConnection {
  path: string;
  received: string[];
  send(text: string): void;
  drop(): void;
}

function textFrame(text: string): Buffer {
  const payload = Buffer.from(text, 'utf8');
  const header =
    payload.length < 126
      ? Buffer.from([0x81, payload.length])
      : Buffer.from([0x81, 126, payload.length >> 8, payload.length & 0xff]);
  return Buffer.concat([header, payload]);
}

// Client frames are always masked; only short and 16-bit lengths are expected here.
function readFrames(buffer: Buffer, onText: (text: string) => void): Buffer {
  let rest = buffer;
  while (rest.length >= 6) {
    const opcode = rest[0]! & 0x0f;
    let length = rest[1]! & 0x7f;
    let offset = 2;
    if (length === 126) {
      length = rest.readUInt16BE(2);
      offset = 4;
    }
    if (rest.length < offset + 4 + length) break;
    const mask = rest.subarray(offset, offset + 4);
    const payload = Buffer.from(rest.subarray(offset + 4, offset + 4 + length));
    for (let index = 0; index < payload.length; index += 1) payload[index]! ^= mask[index % 4]!;
    if (opcode === 0x1) onText(payload.toString('utf8'));
    rest = rest.subarray(offset + 4 + length);
  }
  return rest;
}

function accept(socket: Socket, key: string, path: string): WsConnection {
  const acceptKey = createHash('sha1').update(key + HANDSHAKE_GUID).digest('base64');
  socket.write(
    `HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptKey}\r\n\r\n`,
  );
  const connection: WsConnection = {
    path,
    received: [],
    send: (text) => socket.write(textFrame(text)),
    drop: () => socket.destroy(),
  };
  let pending: Buffer = Buffer.alloc(0);
  socket.on('data', (chunk: Buffer) => {
    pending = readFrames(Buffer.concat([pending, chunk]), (text) => connection.received.push(text));
  });
  socket.on('error', () => {});
  return connection;
}

// Takes over the WebSocket upgrades of any HTTP server (the HTTP peer's, so
// that REST calls and the live socket share one base URL, as with the service).
export function acceptWebSockets(server: Server): { connections: WsConnection[]; dropAll(): void } {
  const connections: WsConnection[] = [];
  server.on('upgrade', (request, socket: Socket) => {
    connections.push(accept(socket, String(request.headers['sec-websocket-key']), request.url ?? ''));
  });
  return { connections, dropAll: () => connections.forEach((connection) => connection.drop()) };
}
