// The ids of the print jobs the agent has taken on, so that a job delivered
// twice (by its live event and again by the pending list after a reconnect)
// prints once. Only the latest ids are kept; the oldest is forgotten first.

export const HANDLED_JOB_IDS = 500;

export class HandledJobIds {
  // A Set iterates in insertion order, so its first entry is the oldest.
  private readonly ids = new Set<string>();

  constructor(private readonly capacity: number = HANDLED_JOB_IDS) {}

  // True when the id is new (and now kept); false when it was handled already.
  take(id: string): boolean {
    if (this.ids.has(id)) return false;
    this.ids.add(id);
    if (this.ids.size > this.capacity) this.ids.delete(this.ids.values().next().value!);
    return true;
  }

  // A job that failed may be tried again when it is delivered again.
  release(id: string): void {
    this.ids.delete(id);
  }
}
