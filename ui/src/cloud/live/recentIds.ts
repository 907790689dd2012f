// The ids of the last events seen, so that a repeated delivery takes effect once.

export const REMEMBERED_EVENT_IDS = 200;

export class RecentIds {
  private readonly seen = new Set<string>();
  private readonly order: string[] = [];

  constructor(private readonly capacity: number = REMEMBERED_EVENT_IDS) {}

  // True when the id is new (and now remembered); false for a repeat.
  remember(id: string): boolean {
    if (this.seen.has(id)) return false;
    this.seen.add(id);
    this.order.push(id);
    if (this.order.length > this.capacity) this.seen.delete(this.order.shift()!);
    return true;
  }
}
