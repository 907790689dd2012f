// One table on the plan: code, guests, amount, time since seating and the
// corner text, coloured by its state; the bill button on its right edge.
import { Clock, IndianRupee, Printer, Users } from 'lucide-react';
import { memo, type CSSProperties } from 'react';
import type { FloorTable } from '../cloud/api/floor';
import { formatMoneyWhole } from '../money/format';
import { statusColourVars, statusStyle } from './tableStatus';
import { elapsedText, tileCorner, tileName } from './tileText';
import { useTilePress } from './useTilePress';

export interface FloorTileProps {
  table: FloorTable;
  unsentLines: number;
  // The minute clock: the elapsed time changes with it.
  nowMs: number;
  canSettle: boolean;
  onTap(table: FloorTable): void;
  onActions(table: FloorTable): void;
  onBill(table: FloorTable): void;
}

function shapeClass(shape: string): string {
  if (shape === 'ROUND') return 'floor-tile--round';
  if (shape === 'RECT') return 'floor-tile--rect';
  return 'floor-tile--square';
}

function TileBillButton({ table, onBill }: Pick<FloorTileProps, 'table' | 'onBill'>) {
  const billed = table.liveOrder?.status === 'BILLED';
  const title = billed ? 'Take payment' : 'Print bill';
  const name = billed ? `Take payment for table ${table.tableCode}` : `Print the bill for table ${table.tableCode}`;
  const Icon = billed ? IndianRupee : Printer;
  return (
    <button type="button" className="floor-tile__bill" title={title} aria-label={name} onClick={() => onBill(table)}>
      <Icon size={18} aria-hidden />
    </button>
  );
}

export const FloorTile = memo(function FloorTile({ table, unsentLines, nowMs, canSettle, onTap, onActions, onBill }: FloorTileProps) {
  const press = useTilePress(
    () => onTap(table),
    () => onActions(table),
  );
  const style = statusStyle(table.status);
  const live = table.liveOrder;
  const corner = tileCorner(table, unsentLines);
  const classes = [
    'floor-tile',
    shapeClass(table.shape),
    table.status === 'VACANT' ? 'floor-tile--vacant' : '',
    style.pulse ? 'floor-tile--pulse' : '',
  ].filter(Boolean);
  return (
    <div className={classes.join(' ')} style={statusColourVars(table.status) as CSSProperties} data-status={table.status}>
      <button type="button" className="floor-tile__main" aria-label={tileName(table, unsentLines)} {...press}>
        <span className="floor-tile__top">
          <span className="floor-tile__code">{table.tableCode}</span>
          <span className="floor-tile__guests">
            <Users size={14} aria-hidden />
            {live ? live.pax : table.capacity}
          </span>
        </span>
        {live ? (
          <>
            <span className="floor-tile__amount">{formatMoneyWhole(live.grandTotal)}</span>
            <span className="floor-tile__bottom">
              <span className="floor-tile__elapsed">
                <Clock size={13} aria-hidden />
                {elapsedText(live.seatedAt, nowMs)}
              </span>
              <TileCornerText corner={corner} />
            </span>
          </>
        ) : (
          <span className="floor-tile__bottom floor-tile__bottom--end">
            <TileCornerText corner={corner} />
          </span>
        )}
      </button>
      {live && canSettle ? <TileBillButton table={table} onBill={onBill} /> : null}
    </div>
  );
});

function TileCornerText({ corner }: { corner: ReturnType<typeof tileCorner> }) {
  switch (corner.kind) {
    case 'unsent':
      return <span className="floor-tile__unsent">{corner.text}</span>;
    case 'waiter':
      return <span className="floor-tile__waiter">{corner.text}</span>;
    case 'label':
      return <span className="floor-tile__label">{corner.text}</span>;
    default:
      return <span className="floor-tile__pill">{corner.text}</span>;
  }
}
