import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LiveMessage } from './liveMessage';
import { liveUrl, LiveSocket, type LiveSocketOptions, type LiveStatus, type SocketLike } from './liveSocket';
import { reconnectDelayMs } from './reconnectDelay';

// A socket the test drives by hand; the timing rules run on fake timers.
class ScriptedSocket implements SocketLike {
  readyState = 0;
  onopen: SocketLike['onopen'] = null;
  onmessage: SocketLike['onmessage'] = null;
  onclose: SocketLike['onclose'] = null;
  onerror: SocketLike['onerror'] = null;
  sent: string[] = [];
  closed = false;
  constructor(readonly url: string) {}
  send(data: string) {
    this.sent.push(data);
  }
  close() {
    this.closed = true;
  }
  open() {
    this.readyState = 1;
    this.onopen?.({});
  }
  frame(data: unknown) {
    this.onmessage?.({ data: typeof data === 'string' ? data : JSON.stringify(data) });
  }
  lost() {
    this.readyState = 3;
    this.onerror?.({});
    this.onclose?.({});
  }
}

let sockets: ScriptedSocket[];
let messages: LiveMessage[];
let statuses: LiveStatus[];

function startLive(options: Partial<LiveSocketOptions> = {}) {
  const live = new LiveSocket({
    baseUrl: 'https://cloud.example.in/',
    outletId: 'outlet 1',
    getToken: async () => 'tok/en',
    onMessage: (message) => messages.push(message),
    onStatus: (status) => statuses.push(status),
    createSocket: (url) => {
      const socket = new ScriptedSocket(url);
      sockets.push(socket);
      return socket;
    },
    random: () => 0.9999999, // the longest wait of each step
    ...options,
  });
  live.start();
  return live;
}

const lastSocket = () => sockets.at(-1)!;

beforeEach(() => {
  vi.useFakeTimers();
  sockets = [];
  messages = [];
  statuses = [];
});
afterEach(() => vi.useRealTimers());

describe('reconnect schedule', () => {
  it.each([
    { attempts: 0, low: 500, high: 1000 },
    { attempts: 1, low: 1000, high: 2000 },
    { attempts: 4, low: 8000, high: 16000 },
    { attempts: 5, low: 15000, high: 30000 },
    { attempts: 9, low: 15000, high: 30000 },
  ])('after $attempts attempts waits $low–$high ms', ({ attempts, low, high }) => {
    expect(reconnectDelayMs(attempts, () => 0)).toBe(low);
    expect(reconnectDelayMs(attempts, () => 0.9999999)).toBe(high);
  });

  it('waits longer after each failed attempt and starts over once open', async () => {
    startLive();
    await vi.advanceTimersByTimeAsync(0);
    expect(statuses).toEqual(['connecting']);
    const waits = [1000, 2000, 4000, 8000, 16000, 30000, 30000];
    for (const wait of waits) {
      lastSocket().lost();
      const count = sockets.length;
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(sockets).toHaveLength(count);
      await vi.advanceTimersByTimeAsync(1);
      expect(sockets).toHaveLength(count + 1);
    }
    lastSocket().open();
    lastSocket().lost();
    await vi.advanceTimersByTimeAsync(1000);
    expect(lastSocket().readyState).toBe(0); // a fresh socket after only a second
    expect(statuses.at(-1)).toBe('reconnecting');
  });

  it('keeps trying on the schedule while no token can be had', async () => {
    const getToken = vi.fn().mockResolvedValue(null);
    startLive({ getToken });
    await vi.advanceTimersByTimeAsync(0);
    await vi.advanceTimersByTimeAsync(1000 + 2000 + 4000);
    expect(getToken).toHaveBeenCalledTimes(4);
    expect(sockets).toHaveLength(0);
    expect(statuses.at(-1)).toBe('reconnecting');
  });
});

describe('frames', () => {
  it('delivers known events once per id, and again once 200 other ids have passed', async () => {
    startLive();
    await vi.advanceTimersByTimeAsync(0);
    lastSocket().open();
    const event = { type: 'order.updated', payload: { orderId: 'o-1' }, id: 'e-1' };
    lastSocket().frame(event);
    lastSocket().frame(event);
    expect(messages).toHaveLength(1);
    for (let index = 0; index < 199; index += 1) lastSocket().frame({ type: 'hello', id: `x-${index}` });
    lastSocket().frame(event);
    expect(messages).toHaveLength(200); // e-1 is still among the last 200 ids
    lastSocket().frame({ type: 'hello', id: 'x-last' });
    lastSocket().frame(event);
    expect(messages).toHaveLength(202);
    expect(messages.at(-1)).toEqual({ type: 'order.updated', payload: { orderId: 'o-1' }, id: 'e-1' });
  });

  it.each([
    { frame: 'not json' },
    { frame: '[1,2]' },
    { frame: '{"payload":{}}' },
    { frame: '{"type":5}' },
    { frame: '{"type":"order.deleted","payload":{}}' },
  ])('drops $frame', async ({ frame }) => {
    startLive();
    await vi.advanceTimersByTimeAsync(0);
    lastSocket().open();
    lastSocket().frame(frame);
    expect(messages).toEqual([]);
  });
});

describe('heartbeat', () => {
  it('pings every 25 s and replaces a socket silent for more than 65 s', async () => {
    startLive();
    await vi.advanceTimersByTimeAsync(0);
    const first = lastSocket();
    first.open();
    await vi.advanceTimersByTimeAsync(25_000);
    expect(first.sent).toEqual(['{"type":"ping"}']);
    await vi.advanceTimersByTimeAsync(25_000);
    expect(first.sent).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(25_000); // 75 s without a frame
    expect(first.closed).toBe(true);
    expect(statuses.at(-1)).toBe('reconnecting');
    await vi.advanceTimersByTimeAsync(1000);
    expect(sockets).toHaveLength(2);
  });

  it('replaces a connection that never opens', async () => {
    startLive();
    await vi.advanceTimersByTimeAsync(75_000);
    expect(sockets[0]!.closed).toBe(true);
    expect(sockets[0]!.sent).toEqual([]); // no ping before it is open
    await vi.advanceTimersByTimeAsync(1000);
    expect(sockets).toHaveLength(2);
  });

  it('a frame keeps the socket alive', async () => {
    startLive();
    await vi.advanceTimersByTimeAsync(0);
    lastSocket().open();
    for (let beat = 0; beat < 6; beat += 1) {
      await vi.advanceTimersByTimeAsync(25_000);
      lastSocket().frame({ type: 'pong' });
    }
    expect(sockets).toHaveLength(1);
    expect(lastSocket().closed).toBe(false);
  });
});

describe('states', () => {
  it('counts reopenings and reports them; a closed socket stays closed', async () => {
    const onReopened = vi.fn();
    const live = startLive({ onReopened });
    await vi.advanceTimersByTimeAsync(0);
    lastSocket().open();
    expect(onReopened).not.toHaveBeenCalled();
    lastSocket().lost();
    await vi.advanceTimersByTimeAsync(1000);
    lastSocket().open();
    expect(live.reconnects).toBe(1);
    expect(onReopened).toHaveBeenCalledTimes(1);
    expect(statuses).toEqual(['connecting', 'open', 'reconnecting', 'reconnecting', 'open']);

    live.close();
    expect(lastSocket().closed).toBe(true);
    lastSocket().lost(); // handlers were detached: no reconnect
    await vi.advanceTimersByTimeAsync(60_000);
    expect(sockets).toHaveLength(2);
    expect(live.status).toBe('closed');
  });

  it('a forced reconnect opens at once with a fresh schedule', async () => {
    const live = startLive();
    await vi.advanceTimersByTimeAsync(0);
    lastSocket().lost();
    await vi.advanceTimersByTimeAsync(1000);
    lastSocket().lost(); // now waiting up to 2 s
    live.forceReconnect();
    await vi.advanceTimersByTimeAsync(0);
    expect(sockets).toHaveLength(3);
    lastSocket().lost();
    await vi.advanceTimersByTimeAsync(1000);
    expect(sockets).toHaveLength(4);
  });
});

it('builds the socket address from the base URL with the token and outlet encoded', () => {
  expect(liveUrl('https://cloud.example.in//', 'a b&c', 'o/1')).toBe(
    'wss://cloud.example.in/ws/v1/outlet?token=a%20b%26c&outletId=o%2F1',
  );
  expect(liveUrl('http://127.0.0.1:8080', 't', 'o')).toBe('ws://127.0.0.1:8080/ws/v1/outlet?token=t&outletId=o');
});
