const letterSegmenter = new Intl.Segmenter(undefined, { granularity: 'grapheme' });

// The letters as a person sees them: an emoji or a letter with its marks is
// one, never cut in two (half of one draws as a broken glyph).
function lettersOf(word: string): string[] {
  return Array.from(letterSegmenter.segment(word), (part) => part.segment);
}

// Up to two initials of a name, for avatars and logos that are missing.
export function initialsOf(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  const letters =
    words.length > 1 ? [lettersOf(words[0]!)[0], lettersOf(words.at(-1)!)[0]] : lettersOf(words[0] ?? '').slice(0, 2);
  return letters.join('').toUpperCase();
}

// The short form of a person's name where the top bar is short of room.
export function firstNameOf(name: string): string {
  return name.trim().split(/\s+/)[0] ?? '';
}
