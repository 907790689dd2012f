// The floor plan: every active table by zone in its state, live from the
// events, and the way into each table's order, bill, moves and cleaning.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { requestSettlement } from '../cash/settle/settlementRequest';
import type { FloorTable } from '../cloud/api/floor';
import { errorMessage } from '../cloud/errors';
import { floorQuery } from '../cloud/queries/floorQueries';
import { ScreenGuide } from '../components/guides/ScreenGuide';
import { LoadErrorPanel } from '../components/LoadErrorPanel';
import { useCartDrafts } from '../orders/cart/cartDraftStore';
import { browserPrinting } from '../printing/browserPrinting';
import { useMinuteClock } from '../time/useClocks';
import { FloorDialogs, type FloorDialog } from './FloorDialogs';
import { FLOOR_GUIDE_ID, FLOOR_GUIDE_STEPS } from './floorGuide';
import { FloorLegend } from './FloorLegend';
import { ALL_ZONES, buildPlan, keepUnchangedZones, planTables, zonesOfTab, type PlanZone } from './floorPlan';
import { FloorPlaceholder, FloorSections } from './FloorSections';
import { PERMISSION_SETTLE, tapMarksClean, type TableAction } from './tableActions';
import { useFloorActions, type FloorActionPorts } from './useFloorActions';
import { ZoneBar } from './ZoneBar';
import './floor.css';

export interface FloorScreenProps {
  // The signed-in staff member's rights (the frame's session).
  hasPermission(code: string): boolean;
  ports?: FloorActionPorts;
}

const counterPrinting: FloorActionPorts = { printNewBills: (before, after) => browserPrinting.printNewBillsHere(before, after) };

export const QUICK_BILL_PATH = '/quick';
export const FLOOR_PATH = '/floor';
export const tablePath = (tableId: string) => `/billing/table/${tableId}`;

function EmptyFloor({ onQuickBill }: { onQuickBill(): void }) {
  return (
    <div className="floor-empty">
      <h2 className="floor-empty__title">No tables yet</h2>
      <p className="floor-empty__text">
        Tables are added in Admin → Floor and show here right away. Until then, bill guests with Quick Bill.
      </p>
      <button type="button" className="button button--primary" onClick={onQuickBill}>
        Open Quick Bill
      </button>
    </div>
  );
}

export function FloorScreen({ hasPermission, ports = counterPrinting }: FloorScreenProps) {
  const navigate = useNavigate();
  const floor = useQuery(floorQuery());
  const nowMs = useMinuteClock();
  const drafts = useCartDrafts((state) => state.drafts);
  const [tab, setTab] = useState(ALL_ZONES);
  const [dialog, setDialog] = useState<FloorDialog>(null);
  const { run } = useFloorActions(ports);

  const previousPlan = useRef<PlanZone[]>([]);
  const plan = useMemo(() => {
    const next = floor.data ? keepUnchangedZones(buildPlan(floor.data), previousPlan.current) : [];
    previousPlan.current = next;
    return next;
  }, [floor.data]);
  const shownZones = useMemo(() => zonesOfTab(plan, tab).filter((entry) => entry.tables.length > 0), [plan, tab]);
  const canSettle = hasPermission(PERMISSION_SETTLE);

  const onAction = (action: TableAction, table: FloorTable) => {
    const live = table.liveOrder;
    if (action === 'open') return void navigate(tablePath(table.id));
    if (action === 'clean') return void run('clean', table);
    if (!live) return;
    if (action === 'settle' || action === 'split')
      return requestSettlement({ orderId: live.orderId, returnTo: FLOOR_PATH, focusSplit: action === 'split' });
    setDialog({ kind: action, source: { orderId: live.orderId, tableId: table.id, label: `Table ${table.tableCode}` } });
  };

  // The tiles keep the same handlers for their whole life, so that a change
  // of one table repaints that tile only.
  const latest = useRef({ onAction, run });
  latest.current = { onAction, run };
  const onTap = useCallback((table: FloorTable) => {
    if (tapMarksClean(table)) void latest.current.run('clean', table);
    else latest.current.onAction('open', table);
  }, []);
  const onActions = useCallback((table: FloorTable) => setDialog({ kind: 'actions', tableId: table.id }), []);
  const onBill = useCallback((table: FloorTable) => {
    if (table.liveOrder?.status === 'BILLED') latest.current.onAction('settle', table);
    else void latest.current.run('bill', table);
  }, []);

  let body;
  if (!floor.data) {
    body = floor.isError ? (
      <LoadErrorPanel message={errorMessage(floor.error)} onRetry={() => void floor.refetch()} busy={floor.isFetching} />
    ) : (
      <FloorPlaceholder />
    );
  } else if (planTables(plan).length === 0) {
    body = <EmptyFloor onQuickBill={() => void navigate(QUICK_BILL_PATH)} />;
  } else {
    body = (
      <>
        <ZoneBar plan={plan} tab={tab} onTab={setTab} shown={planTables(shownZones)} />
        <FloorSections
          zones={shownZones}
          headed={tab === ALL_ZONES && shownZones.length > 1}
          drafts={drafts}
          nowMs={nowMs}
          canSettle={canSettle}
          onTap={onTap}
          onActions={onActions}
          onBill={onBill}
        />
        <FloorLegend />
        <ScreenGuide id={FLOOR_GUIDE_ID} steps={FLOOR_GUIDE_STEPS} />
      </>
    );
  }

  return (
    <div className="floor-screen">
      {body}
      <FloorDialogs
        dialog={dialog}
        tables={floor.data?.tables ?? []}
        hasPermission={hasPermission}
        onAction={onAction}
        onClose={() => setDialog(null)}
      />
    </div>
  );
}
