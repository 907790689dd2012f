// The footer's key to the colours, always in the light palette so it reads
// the same in both themes.
import { LEGEND_STATUSES, STATUS_PALETTE } from './tableStatus';

export function FloorLegend() {
  return (
    <footer className="floor-legend" data-guide="floor-legend">
      <ul className="floor-legend__swatches" aria-label="Table colours">
        {LEGEND_STATUSES.map((status) => {
          const { label, hint, light } = STATUS_PALETTE[status];
          return (
            <li key={status} className="floor-legend__entry" title={hint}>
              <span
                className="floor-legend__swatch"
                style={{ background: light.background, borderColor: light.border }}
                aria-hidden
              />
              {label}
            </li>
          );
        })}
      </ul>
      <p className="floor-legend__tip">Right-click or hold a table for more actions</p>
    </footer>
  );
}
