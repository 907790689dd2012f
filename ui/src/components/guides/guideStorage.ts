// Which guides were finished, kept on this computer, and the replay request
// that the Help menu sends to the guides on screen.

export const GUIDE_DONE_KEY_PREFIX = 'pantrova.coach.';
export const GUIDE_REPLAY_EVENT = 'pantrova:coach-replay';
const DONE = 'done';

// Site storage can be blocked; a guide then simply shows again next time.
function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

export function isGuideDone(id: string): boolean {
  try {
    return storage()?.getItem(GUIDE_DONE_KEY_PREFIX + id) === DONE;
  } catch {
    return false;
  }
}

export function markGuideDone(id: string): void {
  try {
    storage()?.setItem(GUIDE_DONE_KEY_PREFIX + id, DONE);
  } catch {
    // not kept: shown again on the next visit
  }
}

export function forgetAllGuides(): void {
  const store = storage();
  if (!store) return;
  try {
    const keys = Array.from({ length: store.length }, (_, index) => store.key(index));
    for (const key of keys) if (key?.startsWith(GUIDE_DONE_KEY_PREFIX)) store.removeItem(key);
  } catch {
    // nothing to forget
  }
}

// Without an id every guide on screen replays.
export function requestGuideReplay(id?: string): void {
  window.dispatchEvent(new CustomEvent<string | undefined>(GUIDE_REPLAY_EVENT, { detail: id }));
}
