// The pieces a sent item and a cart line share: the dietary mark, the
// modifiers, the badges and the allergy badge.
import type { LineDetails } from './lineDetails';

export function DietaryMark({ type }: { type: string | null | undefined }) {
  if (!type) return null;
  return <span className={`dietary-mark dietary-mark--${type.toLowerCase()}`} aria-label={type.replace('_', '-').toLowerCase()} />;
}

export function LineExtras({ details }: { details: LineDetails }) {
  return (
    <>
      {details.modifiers && <div className="order-line__modifiers">{details.modifiers}</div>}
      {(details.badges.length > 0 || details.allergies.length > 0) && (
        <div className="order-line__badges">
          {details.badges.map((badge) => (
            <span key={badge} className="badge">
              {badge}
            </span>
          ))}
          {details.allergies.length > 0 && (
            <span className="badge badge--danger" title="Allergy">
              Allergy: {details.allergies.join(', ')}
            </span>
          )}
        </div>
      )}
    </>
  );
}
