// The tiles of the chosen tab, one section per zone; headings only when the
// plan shows several zones at once.
import { memo } from 'react';
import { tableDraftKey, type CartDrafts } from '../orders/cart/cartDrafts';
import { countTables, type PlanZone } from './floorPlan';
import { FloorTile, type FloorTileProps } from './FloorTile';

export interface FloorSectionsProps extends Omit<FloorTileProps, 'table' | 'unsentLines'> {
  zones: readonly PlanZone[];
  headed: boolean;
  // The carts of this counter: a table's draft lines are its unsent lines.
  drafts: CartDrafts;
}

type SectionProps = Omit<FloorTileProps, 'table' | 'unsentLines'> & {
  entry: PlanZone;
  headed: boolean;
  // The guide's first step points at the plan's first tile.
  first: boolean;
  drafts: CartDrafts;
};

// Drawn again only when its zone's tables or the shared props change.
const FloorSection = memo(function FloorSection({ entry: { zone, tables }, headed, first, drafts, ...tile }: SectionProps) {
  const { inUse, total } = countTables(tables);
  return (
    <section className="floor-section" aria-label={zone.name}>
      {headed ? (
        <h2 className="floor-section__heading">
          {zone.name}
          <span className="floor-section__count">{`${inUse} of ${total} in use`}</span>
        </h2>
      ) : null}
      <div className="floor-grid">
        {tables.map((table, at) => (
          <div
            key={table.id}
            className={`floor-grid__cell${table.shape === 'RECT' ? ' floor-grid__cell--wide' : ''}`}
            {...(first && at === 0 ? { 'data-guide': 'floor-table' } : {})}
          >
            <FloorTile table={table} unsentLines={drafts[tableDraftKey(table.id)]?.lines.length ?? 0} {...tile} />
          </div>
        ))}
      </div>
    </section>
  );
});

export function FloorSections({ zones, ...shared }: FloorSectionsProps) {
  return (
    <div className="floor-sections">
      {zones.map((entry, at) => (
        <FloorSection key={entry.zone.id} entry={entry} first={at === 0} {...shared} />
      ))}
    </div>
  );
}

export const PLACEHOLDER_TILES = 18;

export function FloorPlaceholder() {
  return (
    <div className="floor-grid" role="status" aria-label="Loading the floor">
      {Array.from({ length: PLACEHOLDER_TILES }, (_, index) => (
        <div key={index} className="floor-tile floor-tile--placeholder" aria-hidden />
      ))}
    </div>
  );
}
