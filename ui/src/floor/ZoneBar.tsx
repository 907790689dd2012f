// The zone tabs with their counts of tables in use, and on wide screens the
// chips of tables that need someone.
import type { CSSProperties } from 'react';
import type { FloorTable } from '../cloud/api/floor';
import { ALL_ZONES, attentionChips, countTables, type PlanZone, type TableCount } from './floorPlan';
import { statusColourVars } from './tableStatus';

export interface ZoneBarProps {
  plan: readonly PlanZone[];
  tab: string;
  onTab(tab: string): void;
  // The tables of the chosen tab.
  shown: readonly FloorTable[];
}

const countText = ({ inUse, total }: TableCount) => `${inUse}/${total}`;

function ZoneTab({ id, name, count, tab, onTab }: { id: string; name: string; count: TableCount; tab: string; onTab(tab: string): void }) {
  const chosen = id === tab;
  return (
    <button
      type="button"
      role="tab"
      aria-selected={chosen}
      className={`zone-bar__tab${chosen ? ' zone-bar__tab--chosen' : ''}`}
      onClick={() => onTab(id)}
    >
      <span>{name}</span>
      <span className="zone-bar__count">{countText(count)}</span>
    </button>
  );
}

export function ZoneBar({ plan, tab, onTab, shown }: ZoneBarProps) {
  const chips = attentionChips(shown);
  return (
    <div className="zone-bar" data-guide="floor-zones">
      <div className="zone-bar__tabs" role="tablist" aria-label="Zones">
        <ZoneTab id={ALL_ZONES} name="All zones" count={countTables(plan.flatMap((entry) => entry.tables))} tab={tab} onTab={onTab} />
        {plan.map(({ zone, tables }) => (
          <ZoneTab key={zone.id} id={zone.id} name={zone.name} count={countTables(tables)} tab={tab} onTab={onTab} />
        ))}
      </div>
      {chips.length > 0 ? (
        <ul className="zone-bar__attention" aria-label="Needs attention">
          {chips.map((chip) => (
            <li key={chip.status} className="attention-chip" style={statusColourVars(chip.status) as CSSProperties}>
              <span className="attention-chip__dot" aria-hidden />
              {chip.text}
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
