// The size and modifiers last confirmed for each dish, kept on this computer
// so that the dish dialog opens on them next time, also after a restart.
// The newest confirmation stands last; only the last 300 dishes are kept.

export const LAST_CHOICES_KEY = 'pantrova-pos-last-choices';
export const LAST_CHOICES_LIMIT = 300;

export interface LastChoice {
  v: string | null; // variant id
  m: string[]; // modifier ids
}

export interface LastChoices {
  get(dishId: string): LastChoice | null;
  remember(dishId: string, choice: LastChoice): void;
}

function isLastChoice(value: unknown): value is LastChoice {
  const choice = value as Partial<LastChoice> | null;
  return (
    typeof choice === 'object' &&
    choice !== null &&
    (choice.v === null || typeof choice.v === 'string') &&
    Array.isArray(choice.m) &&
    choice.m.every((id) => typeof id === 'string')
  );
}

// Entries that are not a choice are dropped; unreadable text starts afresh.
function readChoices(text: string | null): Map<string, LastChoice> {
  const choices = new Map<string, LastChoice>();
  if (!text) return choices;
  try {
    const stored: unknown = JSON.parse(text);
    if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return choices;
    for (const [dishId, choice] of Object.entries(stored)) if (isLastChoice(choice)) choices.set(dishId, choice);
  } catch {
    // unreadable: nothing remembered
  }
  return choices;
}

// The map is written entry by entry in its order, the oldest first. (The
// service's ids are text; a JSON object keeps the order of such keys.)
function writeChoices(choices: ReadonlyMap<string, LastChoice>): string {
  return `{${[...choices].map(([dishId, choice]) => `${JSON.stringify(dishId)}:${JSON.stringify(choice)}`).join(',')}}`;
}

// Read at each look-up, so that two counter windows never undo each other's choices.
export function createLastChoices(storage: () => Storage | null): LastChoices {
  const read = () => {
    try {
      return readChoices(storage()?.getItem(LAST_CHOICES_KEY) ?? null);
    } catch {
      return new Map<string, LastChoice>();
    }
  };
  return {
    get(dishId) {
      return read().get(dishId) ?? null;
    },
    remember(dishId, choice) {
      const choices = read();
      choices.delete(dishId);
      choices.set(dishId, { v: choice.v, m: [...choice.m] });
      for (const oldest of choices.keys()) {
        if (choices.size <= LAST_CHOICES_LIMIT) break;
        choices.delete(oldest);
      }
      try {
        storage()?.setItem(LAST_CHOICES_KEY, writeChoices(choices));
      } catch {
        // not kept: the dialog opens on its defaults next time
      }
    },
  };
}

export const lastChoices: LastChoices = createLastChoices(() => {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
});
