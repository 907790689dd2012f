import { createConnection, createServer, type Server, type Socket } from 'node:net';

// A loopback port the test holds for its whole run, forwarding each
// connection to the service's current port. The service takes a free port on
// every start, so a restart never races another process for the old one,
// while the page keeps its origin. With no service behind it, connections are
// dropped at once, as a closed port would refuse them.
export class StablePort {
  private readonly server: Server = createServer((client) => this.forward(client));
  private readonly open = new Set<Socket>();
  private target: number | null = null;
  port = 0;

  async listen(): Promise<void> {
    await new Promise<void>((listening, failed) => {
      this.server.once('error', failed);
      this.server.listen(0, '127.0.0.1', () => listening());
    });
    const address = this.server.address();
    if (address === null || typeof address === 'string') throw new Error('the stable port has no address');
    this.port = address.port;
  }

  // The service's port, or null while it is stopped (open connections end).
  forwardTo(port: number | null): void {
    this.target = port;
    if (port === null) for (const socket of this.open) socket.destroy();
  }

  async close(): Promise<void> {
    this.forwardTo(null);
    await new Promise<void>((closed) => this.server.close(() => closed()));
  }

  private forward(client: Socket): void {
    if (this.target === null) {
      client.destroy();
      return;
    }
    const service = createConnection({ host: '127.0.0.1', port: this.target });
    for (const [from, to] of [
      [client, service],
      [service, client],
    ] as const) {
      this.open.add(from);
      // pipe() passes an orderly end on once the bytes before it are written;
      // a reset or an error ends the other side at once.
      from.pipe(to);
      from.on('error', () => to.destroy());
      from.on('close', (hadError) => {
        this.open.delete(from);
        if (hadError) to.destroy();
      });
    }
  }
}
