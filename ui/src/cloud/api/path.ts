// Paths with record ids in them: each id is encoded, so an id can never
// change which endpoint a call reaches.
export function path(parts: TemplateStringsArray, ...ids: readonly (string | number)[]): string {
  return parts.reduce((built, part, index) => {
    const id = index < ids.length ? encodeURIComponent(String(ids[index])) : '';
    return built + part + id;
  }, '');
}
