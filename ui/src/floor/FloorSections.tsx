// The tiles of the chosen tab, one section per zone; headings only when the
// plan shows several zones at once.
import type { FloorTable } from '../cloud/api/floor';
import { countTables, type PlanZone } from './floorPlan';
import { FloorTile, type FloorTileProps } from './FloorTile';

export interface FloorSectionsProps extends Omit<FloorTileProps, 'table' | 'unsentLines'> {
  zones: readonly PlanZone[];
  headed: boolean;
  unsentLines(table: FloorTable): number;
}

export function FloorSections({ zones, headed, unsentLines, ...tile }: FloorSectionsProps) {
  let first = true;
  return (
    <div className="floor-sections">
      {zones.map(({ zone, tables }) => {
        const { inUse, total } = countTables(tables);
        return (
          <section key={zone.id} className="floor-section" aria-label={zone.name}>
            {headed ? (
              <h2 className="floor-section__heading">
                {zone.name}
                <span className="floor-section__count">{`${inUse} of ${total} in use`}</span>
              </h2>
            ) : null}
            <div className="floor-grid">
              {tables.map((table) => {
                const guide = first ? { 'data-guide': 'floor-table' } : {};
                first = false;
                return (
                  <div key={table.id} className={`floor-grid__cell${table.shape === 'RECT' ? ' floor-grid__cell--wide' : ''}`} {...guide}>
                    <FloorTile table={table} unsentLines={unsentLines(table)} {...tile} />
                  </div>
                );
              })}
            </div>
          </section>
        );
      })}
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
