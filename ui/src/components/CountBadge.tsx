// The red count on an icon; nothing at zero. The count is also in the
// button's accessible name, so the badge itself stays silent.
export function CountBadge({ count }: { count: number }) {
  if (count <= 0) return null;
  return (
    <span className="count-badge" aria-hidden>
      {count}
    </span>
  );
}
