// The billing screen under each of its routes: which cart it keeps, where
// it starts and where back goes.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { Navigate, useNavigate, useParams } from 'react-router';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import { useOutletData } from '../../cloud/outlet/outletData';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { floorQuery } from '../../cloud/queries/floorQueries';
import type { OrderType } from '../../cloud/records/orderEnums';
import type { Order } from '../../cloud/records/orderRecords';
import {
  orderDraftKey,
  QUICK_DRAFT_KEY,
  quickDraftStart,
  roomDraftKey,
  roomDraftStart,
  tableDraftKey,
  tableDraftStart,
} from '../cart/cartDrafts';
import { cartDraftStore, useCartDrafts } from '../cart/cartDraftStore';
import { cartLabel, orderLabel } from '../orderLabel';
import type { EditorSession } from './editorSession';
import { OrderEditor } from './OrderEditor';
import { OrderTypeChoice } from './OrderHeader';

export interface BillingScreenProps {
  session: EditorSession;
}

function useOutlet(): { data: OutletData; index: MenuIndex } | null {
  const data = useOutletData((state) => state.data);
  const index = useOutletData((state) => state.index);
  return data && index ? { data, index } : null;
}

const labelOf = (order: Order | null, place: { tableCode?: string | null; roomNumber?: string | null }) =>
  order ? orderLabel(order) : cartLabel(place);
const labelWithoutPlace = (order: Order | null) => labelOf(order, {});

export function enabledOrderTypes(data: OutletData): string[] {
  const types = data.outlet.settings?.enabledOrderTypes;
  return Array.isArray(types) ? types.filter((type): type is string => typeof type === 'string') : [];
}

function NewBillButton({ onClick }: { onClick(): void }) {
  return (
    <button type="button" className="button button--quiet" onClick={onClick}>
      New bill
    </button>
  );
}

export function TableBillingScreen({ session }: BillingScreenProps) {
  const { tableId = '' } = useParams();
  const outlet = useOutlet();
  const navigate = useNavigate();
  const floor = useQuery(floorQuery());
  const [created, setCreated] = useState<string | null>(null);
  const onOrderCreated = useCallback((orderId: string) => setCreated(orderId), []);
  const known = useCartDrafts((state) => tableDraftKey(tableId) in state.drafts);
  const table = outlet?.index.tablesById.get(tableId);
  const tableCode = table?.tableCode;
  const label = useCallback((order: Order | null) => labelOf(order, { tableCode }), [tableCode]);
  if (!outlet) return null;
  if (!table) {
    return (
      <div className="error-panel" role="alert">
        <h2 className="error-panel__title">This table no longer exists</h2>
        <button type="button" className="button button--primary" onClick={() => navigate('/floor')}>
          Back to the floor
        </button>
      </div>
    );
  }
  // The waiter comes with the floor: a new cart waits for it.
  if (floor.isPending && !known) return <p className="order-panel__loading">Loading the table…</p>;
  const floorTable = floor.data?.tables.find((entry) => entry.id === tableId);
  const liveOrderId = floorTable?.liveOrder?.orderId ?? null;
  const orderId = created ?? liveOrderId;
  const start = tableDraftStart({ id: tableId, capacity: table.capacity ?? 2, waiterId: floorTable?.assignedWaiterId });
  return (
    <OrderEditor
      session={session}
      {...outlet}
      draftKey={created ? orderDraftKey(created) : tableDraftKey(tableId)}
      start={known ? { tableId } : start}
      orderId={orderId}
      backTo="/floor"
      showBack
      title={() => `Table ${table.tableCode}`}
      label={label}
      onOrderCreated={onOrderCreated}
    />
  );
}

export function OrderBillingScreen({ session }: BillingScreenProps) {
  const { orderId = '' } = useParams();
  const outlet = useOutlet();
  const navigate = useNavigate();
  const noop = useCallback(() => {}, []);
  if (!outlet) return null;
  return (
    <OrderEditor
      session={session}
      {...outlet}
      draftKey={orderDraftKey(orderId)}
      start={{}}
      orderId={orderId}
      backTo="/running"
      showBack
      title={(order) => (order?.tableCode ? `Table ${order.tableCode}` : labelWithoutPlace(order))}
      label={labelWithoutPlace}
      onOrderCreated={noop}
      headerExtra={<NewBillButton onClick={() => navigate('/quick')} />}
    />
  );
}

const QUICK_TYPES: readonly OrderType[] = ['TAKEAWAY', 'DIRECT_DELIVERY', 'DINE_IN'];

export function quickOrderTypes(enabled: readonly string[], hotel: boolean): OrderType[] {
  const all: OrderType[] = hotel ? [...QUICK_TYPES, 'ROOM_SERVICE'] : [...QUICK_TYPES];
  return enabled.length > 0 ? all.filter((type) => enabled.includes(type)) : all;
}

export function QuickBillingScreen({ session }: BillingScreenProps) {
  const outlet = useOutlet();
  const navigate = useNavigate();
  const [created, setCreated] = useState<string | null>(null);
  const onOrderCreated = useCallback((orderId: string) => setCreated(orderId), []);
  const currentType = useCartDrafts((state) => state.drafts[QUICK_DRAFT_KEY]?.orderType ?? null);
  if (!outlet) return null;
  const enabled = enabledOrderTypes(outlet.data);
  if (enabled.length > 0 && !enabled.includes('TAKEAWAY') && !enabled.includes('DIRECT_DELIVERY')) {
    return <Navigate to="/floor" replace />;
  }
  const choose = (type: OrderType) => {
    if (type === 'DINE_IN') navigate('/floor');
    else if (type === 'ROOM_SERVICE') navigate('/hotel');
    else cartDraftStore().getState().setOrderType(QUICK_DRAFT_KEY, type);
  };
  const typeChoice = (
    <OrderTypeChoice
      types={quickOrderTypes(enabled, session.hasFeature('HOTEL_PMS'))}
      current={currentType ?? ''}
      onChoose={choose}
    />
  );
  return (
    <OrderEditor
      session={session}
      {...outlet}
      draftKey={created ? orderDraftKey(created) : QUICK_DRAFT_KEY}
      start={created ? {} : quickDraftStart(enabled)}
      orderId={created}
      backTo="/quick"
      showBack={false}
      title={labelWithoutPlace}
      label={labelWithoutPlace}
      onOrderCreated={onOrderCreated}
      typeChoice={typeChoice}
      headerExtra={created ? <NewBillButton onClick={() => setCreated(null)} /> : undefined}
    />
  );
}

export function RoomBillingScreen({ session }: BillingScreenProps) {
  const { roomNumber = '' } = useParams();
  const outlet = useOutlet();
  const [created, setCreated] = useState<string | null>(null);
  const onOrderCreated = useCallback((orderId: string) => setCreated(orderId), []);
  const label = useCallback((order: Order | null) => labelOf(order, { roomNumber }), [roomNumber]);
  if (!outlet) return null;
  return (
    <OrderEditor
      session={session}
      {...outlet}
      draftKey={created ? orderDraftKey(created) : roomDraftKey(roomNumber)}
      start={created ? {} : roomDraftStart(roomNumber)}
      orderId={created}
      backTo="/hotel"
      showBack
      title={label}
      label={label}
      onOrderCreated={onOrderCreated}
    />
  );
}
