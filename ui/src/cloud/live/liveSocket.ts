// The counter's one WebSocket to the service: opens with the staff access
// token, keeps itself alive with pings, replaces a socket that went silent,
// and comes back after a cut on a growing, jittered schedule.
import { parseLiveFrame, type LiveMessage } from './liveMessage';
import { RecentIds } from './recentIds';
import { reconnectDelayMs } from './reconnectDelay';

export const LIVE_PATH = '/ws/v1/outlet';
export const HEARTBEAT_MS = 25_000;
export const SILENCE_LIMIT_MS = 65_000;

export type LiveStatus = 'idle' | 'connecting' | 'open' | 'reconnecting' | 'closed';

// The part of the browser's WebSocket that the live socket uses.
export interface SocketLike {
  readonly readyState: number;
  onopen: ((event: unknown) => void) | null;
  onmessage: ((event: { data: unknown }) => void) | null;
  onclose: ((event: unknown) => void) | null;
  onerror: ((event: unknown) => void) | null;
  send(data: string): void;
  close(): void;
}

const SOCKET_OPEN = 1;

export interface LiveSocketOptions {
  baseUrl: string;
  outletId: string;
  getToken: () => Promise<string | null>;
  onMessage: (message: LiveMessage) => void;
  onStatus?: (status: LiveStatus, reconnects: number) => void;
  // Opened again after the first opening: events may have been missed.
  onReopened?: () => void;
  createSocket?: (url: string) => SocketLike;
  random?: () => number;
  now?: () => number;
}

export function liveUrl(baseUrl: string, token: string, outletId: string): string {
  const base = baseUrl.replace(/\/+$/, '').replace(/^http(s?):/i, 'ws$1:');
  return `${base}${LIVE_PATH}?token=${encodeURIComponent(token)}&outletId=${encodeURIComponent(outletId)}`;
}

export class LiveSocket {
  status: LiveStatus = 'idle';
  reconnects = 0;
  private socket: SocketLike | null = null;
  private attempts = 0;
  private openedBefore = false;
  private closedForGood = false;
  private lastFrameAt = 0;
  private openings = 0; // a newer opening makes an older one still waiting for its token give up
  private reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  private heartbeatTimer: ReturnType<typeof setInterval> | null = null;
  private readonly recentIds = new RecentIds();
  private readonly now: () => number;

  constructor(private readonly options: LiveSocketOptions) {
    this.now = options.now ?? (() => Date.now());
  }

  start(): void {
    if (this.status === 'idle') void this.open();
  }

  // Closed for good: nothing reopens it.
  close(): void {
    this.closedForGood = true;
    this.clearReconnect();
    this.dropSocket();
    this.setStatus('closed');
  }

  forceReconnect(): void {
    if (this.closedForGood) return;
    this.attempts = 0;
    this.clearReconnect();
    this.dropSocket();
    void this.open();
  }

  private async open(): Promise<void> {
    const opening = ++this.openings;
    this.setStatus(this.openedBefore || this.attempts > 0 ? 'reconnecting' : 'connecting');
    const token = await this.options.getToken().catch(() => null);
    if (this.closedForGood || opening !== this.openings) return;
    if (!token) {
      this.scheduleReconnect();
      return;
    }
    let socket: SocketLike;
    try {
      socket = this.createSocket(liveUrl(this.options.baseUrl, token, this.options.outletId));
    } catch {
      this.scheduleReconnect();
      return;
    }
    this.socket = socket;
    // Counted from now, so that a connection that never opens is replaced too.
    this.lastFrameAt = this.now();
    this.startHeartbeat();
    socket.onopen = () => this.handleOpen();
    socket.onmessage = (event) => this.handleFrame(event.data);
    socket.onclose = () => this.handleClose(socket);
    socket.onerror = () => {}; // the close that follows counts
  }

  private createSocket(url: string): SocketLike {
    if (this.options.createSocket) return this.options.createSocket(url);
    return new WebSocket(url) as unknown as SocketLike;
  }

  private handleOpen(): void {
    this.attempts = 0;
    this.lastFrameAt = this.now();
    const reopened = this.openedBefore;
    this.openedBefore = true;
    if (reopened) this.reconnects += 1;
    this.setStatus('open');
    this.startHeartbeat();
    if (reopened) this.options.onReopened?.();
  }

  private handleFrame(data: unknown): void {
    this.lastFrameAt = this.now();
    const message = parseLiveFrame(data);
    if (!message) return;
    if (message.id !== undefined && !this.recentIds.remember(message.id)) return;
    this.options.onMessage(message);
  }

  private handleClose(socket: SocketLike): void {
    if (socket !== this.socket) return; // a socket already dropped
    this.socket = null;
    this.stopHeartbeat();
    this.scheduleReconnect();
  }

  private scheduleReconnect(): void {
    if (this.closedForGood || this.reconnectTimer !== null) return;
    this.setStatus('reconnecting');
    const wait = reconnectDelayMs(this.attempts, this.options.random);
    this.attempts += 1;
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = null;
      void this.open();
    }, wait);
  }

  private startHeartbeat(): void {
    this.stopHeartbeat();
    this.heartbeatTimer = setInterval(() => this.beat(), HEARTBEAT_MS);
  }

  private beat(): void {
    const socket = this.socket;
    if (!socket) return;
    if (this.now() - this.lastFrameAt > SILENCE_LIMIT_MS) {
      this.dropSocket();
      this.scheduleReconnect();
      return;
    }
    if (socket.readyState !== SOCKET_OPEN) return;
    try {
      socket.send(JSON.stringify({ type: 'ping' }));
    } catch {
      // a failed ping is no news; the silence rule catches a dead socket
    }
  }

  private dropSocket(): void {
    this.stopHeartbeat();
    const socket = this.socket;
    this.socket = null;
    if (!socket) return;
    socket.onopen = socket.onmessage = socket.onclose = socket.onerror = null;
    try {
      socket.close();
    } catch {
      // already closing
    }
  }

  private stopHeartbeat(): void {
    if (this.heartbeatTimer !== null) clearInterval(this.heartbeatTimer);
    this.heartbeatTimer = null;
  }

  private clearReconnect(): void {
    if (this.reconnectTimer !== null) clearTimeout(this.reconnectTimer);
    this.reconnectTimer = null;
  }

  private setStatus(status: LiveStatus): void {
    this.status = status;
    this.options.onStatus?.(status, this.reconnects);
  }
}
