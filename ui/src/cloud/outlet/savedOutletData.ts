// The copy of the outlet data kept on the computer, so the counter can start
// (and bill offline) without waiting for the service.
import { get, set } from 'idb-keyval';
import type { OutletData } from './outletRecords';

export const SAVED_OUTLET_DATA_PREFIX = 'pantrova-pos-bootstrap:';
export const SAVE_DELAY_MS = 2000;

export function savedOutletDataKey(outletId: string): string {
  return SAVED_OUTLET_DATA_PREFIX + outletId;
}

// A copy that cannot be read, or that belongs to another outlet, counts as none.
export async function readSavedOutletData(outletId: string): Promise<OutletData | null> {
  try {
    const saved = await get<OutletData>(savedOutletDataKey(outletId));
    return saved?.outlet?.id === outletId ? saved : null;
  } catch {
    return null;
  }
}

// A failed save leaves the older copy; the next load saves again.
export async function saveOutletData(data: OutletData): Promise<void> {
  try {
    await set(savedOutletDataKey(data.outlet.id), data);
  } catch (error) {
    console.warn('[cloud] outlet data not saved', error);
  }
}

// Changes within the wait join one save of the latest data.
export class DelayedSaver {
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly latest: () => OutletData | null,
    private readonly delayMs: number = SAVE_DELAY_MS,
  ) {}

  schedule(): void {
    if (this.timer !== null) return;
    this.timer = setTimeout(() => {
      this.timer = null;
      const data = this.latest();
      if (data) void saveOutletData(data);
    }, this.delayMs);
  }

  cancel(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }
}
