// What the search field's text means: a search text with an optional
// quantity after "*", or a whole short code with one ("101*2").

export interface SearchEntry {
  text: string;
  quantity: number;
}

export interface ShortcodeEntry {
  code: string; // in upper case, as the menu index keys short codes
  quantity: number;
}

// A number with up to three decimals, as a cashier types it.
const QUANTITY = String.raw`\d+(?:\.\d{1,3})?`;
const QUANTITY_SUFFIX = new RegExp(String.raw`^(.*?)\s*\*\s*(${QUANTITY})$`, 's');
const SHORTCODE_ENTRY = new RegExp(String.raw`^([A-Za-z0-9-]+)(?:\*(${QUANTITY}))?$`);

export function splitQuantity(input: string): SearchEntry {
  const suffix = QUANTITY_SUFFIX.exec(input);
  if (suffix) {
    const quantity = Number(suffix[2]);
    if (quantity > 0) return { text: suffix[1] ?? '', quantity };
  }
  return { text: input.replace(/\*$/, ''), quantity: 1 };
}

export function parseShortcodeEntry(input: string): ShortcodeEntry | null {
  const entry = SHORTCODE_ENTRY.exec(input.trim());
  if (!entry) return null;
  const quantity = entry[2] === undefined ? 1 : Number(entry[2]);
  if (!(quantity > 0)) return null;
  return { code: (entry[1] ?? '').toUpperCase(), quantity };
}
