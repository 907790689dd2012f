// Limits given in characters count characters (code points), never UTF-16
// units or bytes, so a field cuts a name typed in Devanagari or with an emoji
// where the cloud service counts it.
export function characterCount(text: string): number {
  return Array.from(text).length;
}

export function cutToCharacters(text: string, max: number): string {
  // A text of at most `max` UTF-16 units has at most `max` characters.
  if (text.length <= max) return text;
  const characters = Array.from(text);
  return characters.length <= max ? text : characters.slice(0, max).join('');
}
