// The order panel's header: where the order is, what it is, its menu, and
// the guests, waiter and customer.
import { ArrowLeft, MoreVertical } from 'lucide-react';
import type { ReactNode } from 'react';
import type { StaffMember } from '../../cloud/outlet/outletRecords';
import { isOrderClosed, orderStatuses, orderTypes, type OrderType } from '../../cloud/records/orderEnums';
import type { DeliveryAddress, Order } from '../../cloud/records/orderRecords';
import { Menu, MenuItem, MenuSeparator } from '../../components/Menu';
import type { BillingActions } from './useBillingActions';
import { formatPhone } from '../../components/phoneNumber';
import { addressText, waiterChoices } from './headerTexts';
import { GuestsStepper } from './GuestsStepper';
import type { TableMove } from './TableMoveDialog';

export interface HeaderValues {
  orderType: string;
  pax: number;
  waiterId: string | null;
  customerName: string | null;
  customerPhone: string | null;
  deliveryAddress: DeliveryAddress | null;
}

export interface OrderHeaderProps {
  title: string;
  order: Order | null;
  values: HeaderValues;
  onBack: (() => void) | null;
  extra?: ReactNode;
  typeChoice?: ReactNode;
  staff: readonly StaffMember[];
  canTransfer: boolean;
  actions: BillingActions;
  onCustomer(): void;
  onCancelOrder(): void;
  onMove(move: TableMove): void;
}

const TABLE_MOVES: readonly (readonly [string, TableMove])[] = [
  ['Transfer table', 'transfer'],
  ['Merge tables', 'merge'],
  ['Move items', 'moveItems'],
];
const RECENT_KOTS = 4;

function OrderActionsMenu({
  order,
  canTransfer,
  actions,
  onCancelOrder,
  onMove,
}: Pick<OrderHeaderProps, 'canTransfer' | 'actions' | 'onCancelOrder' | 'onMove'> & { order: Order }) {
  const kots = (order.kots ?? []).slice(-RECENT_KOTS);
  const servable = ['READY', 'PREPARING', 'KOT_FIRED'].includes(order.status);
  return (
    <Menu label={<MoreVertical size={18} aria-hidden />} accessibleName="Order actions">
      <MenuItem onSelect={actions.splitBill}>Split bill</MenuItem>
      {order.tableId &&
        TABLE_MOVES.map(([name, move]) => (
          <MenuItemGate key={name} disabled={!canTransfer} onSelect={() => onMove(move)}>
            {name}
          </MenuItemGate>
        ))}
      {kots.length > 0 && <MenuSeparator />}
      {kots.map((kot) => (
        <MenuItem key={kot.id} onSelect={() => actions.reprintKot(kot.id, kot.kotNumber)}>
          Reprint KOT {kot.kotNumber}
        </MenuItem>
      ))}
      {servable && <MenuItem onSelect={actions.markServed}>Mark all served</MenuItem>}
      <MenuSeparator />
      <MenuItem onSelect={onCancelOrder}>Cancel order</MenuItem>
    </Menu>
  );
}

// A menu choice the role may not use: shown, but it does nothing.
function MenuItemGate({ disabled, onSelect, children }: { disabled: boolean; onSelect: () => void; children: ReactNode }) {
  return (
    <div aria-disabled={disabled || undefined} className={disabled ? 'menu-item--disabled' : undefined}>
      <MenuItem onSelect={disabled ? () => {} : onSelect}>{children}</MenuItem>
    </div>
  );
}

export function OrderHeader(props: OrderHeaderProps) {
  const { order, values } = props;
  const closed = order ? isOrderClosed(order.status) : false;
  const subtitle = order
    ? `${orderTypes.label(order.orderType)} · Order #${order.orderNumber} · ${orderStatuses.label(order.status)}`
    : orderTypes.label(values.orderType);
  const customerText = values.customerName || (values.customerPhone ? formatPhone(values.customerPhone) : 'Customer');
  const address = addressText(values.deliveryAddress);
  const waiters = waiterChoices(props.staff, values.waiterId);
  return (
    <header className="order-header">
      <div className="order-header__top">
        {props.onBack && (
          <button type="button" className="icon-button" aria-label="Back" onClick={props.onBack}>
            <ArrowLeft size={18} aria-hidden />
          </button>
        )}
        <div className="order-header__names">
          <h2 className="order-header__title">{props.title}</h2>
          <div className="order-header__subtitle">{subtitle}</div>
        </div>
        {props.extra}
        {order && !closed && (
          <OrderActionsMenu
            order={order}
            canTransfer={props.canTransfer}
            actions={props.actions}
            onCancelOrder={props.onCancelOrder}
            onMove={props.onMove}
          />
        )}
      </div>
      {props.typeChoice}
      <div className="order-header__row">
        {(values.orderType === 'DINE_IN' || values.orderType === 'QR_ORDER') && (
          <GuestsStepper value={values.pax} disabled={closed} onChange={(pax) => void props.actions.changeHeader({ pax })} />
        )}
        {values.orderType !== 'TAKEAWAY' && (
          <select
            aria-label="Waiter"
            value={values.waiterId ?? ''}
            disabled={closed}
            onChange={(event) => void props.actions.changeHeader({ waiterId: event.target.value || null })}
          >
            <option value="">Waiter</option>
            {waiters.map((member) => (
              <option key={member.id} value={member.id}>
                {member.name}
              </option>
            ))}
          </select>
        )}
        <button type="button" className="button button--quiet" disabled={closed} onClick={props.onCustomer}>
          {customerText}
        </button>
      </div>
      {values.orderType === 'DIRECT_DELIVERY' && (
        <button type="button" className={`link-button${address ? '' : ' text-danger'}`} disabled={closed} onClick={props.onCustomer}>
          {address ?? 'Add phone and delivery address'}
        </button>
      )}
    </header>
  );
}

export interface OrderTypeChoiceProps {
  types: readonly OrderType[];
  current: string;
  onChoose(type: OrderType): void;
}

export function OrderTypeChoice({ types, current, onChoose }: OrderTypeChoiceProps) {
  return (
    <div className="segmented" role="radiogroup" aria-label="Order type">
      {types.map((type) => (
        <button key={type} type="button" role="radio" aria-checked={current === type} onClick={() => onChoose(type)}>
          {orderTypes.label(type)}
        </button>
      ))}
    </div>
  );
}
