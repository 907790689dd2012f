// The pieces a sent item and a cart line share: a combo's parts, the
// modifiers, the badges and the allergy badge.
import type { LineDetails } from './lineDetails';

export function LineExtras({ details }: { details: LineDetails }) {
  return (
    <>
      {details.parts && <div className="order-line__modifiers">Includes: {details.parts}</div>}
      {details.modifiers && <div className="order-line__modifiers">{details.modifiers}</div>}
      {(details.badges.length > 0 || details.allergies.length > 0) && (
        <div className="order-line__badges">
          {details.badges.map((badge) => (
            <span key={badge} className="pill">
              {badge}
            </span>
          ))}
          {details.allergies.length > 0 && (
            <span className="pill pill--danger" title="Allergy">
              Allergy: {details.allergies.join(', ')}
            </span>
          )}
        </div>
      )}
    </>
  );
}
