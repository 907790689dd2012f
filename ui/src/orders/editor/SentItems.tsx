// The order's items as the kitchen has them (or will): each with its state,
// and what can still be done to it.
import { Ban, Flame, Pencil } from 'lucide-react';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import { courseBadge } from '../../cloud/records/orderEnums';
import type { OrderItem } from '../../cloud/records/orderRecords';
import { formatMoney, formatQuantity } from '../../money/format';
import { itemDetails } from './lineDetails';
import { DietaryMark } from '../menu/DietaryMark';
import { LineExtras } from './LineParts';

const KITCHEN_STATES: readonly string[] = ['FIRED', 'PREPARING', 'READY', 'SERVED'];

export interface SentItemsProps {
  items: readonly OrderItem[];
  index: MenuIndex;
  courseFiring: boolean;
  readOnly: boolean;
  onCancel(item: OrderItem): void;
  onEdit(item: OrderItem): void;
  onFire(courseNumber: number): void;
}

function SentItem({ item, index, courseFiring, readOnly, onCancel, onEdit, onFire }: Omit<SentItemsProps, 'items'> & { item: OrderItem }) {
  const cancelled = item.status === 'CANCELLED';
  const billed = Boolean(item.invoiceId);
  const badge = courseBadge(item.courseStatus, billed);
  const details = itemDetails(item, index, { courseFiring });
  const open = !cancelled && !billed && !readOnly;
  // A held course has not reached the kitchen yet: it can still be changed.
  const sentToKitchen = Boolean(item.kotId) || KITCHEN_STATES.includes(item.courseStatus);
  const name = `${item.itemNameSnapshot}${item.variantNameSnapshot ? ` (${item.variantNameSnapshot})` : ''}`;
  return (
    <li className={`order-line${cancelled ? ' order-line--cancelled' : ''}`}>
      <span className="order-line__quantity">{formatQuantity(item.quantity)}×</span>
      <div className="order-line__body">
        <div className="order-line__name">
          <DietaryMark type={item.dietaryType} />
          {cancelled ? <s>{name}</s> : name}
        </div>
        <LineExtras details={details} />
        {cancelled ? (
          <div className="order-line__note">Cancelled: {item.cancelReason ?? ''}</div>
        ) : (
          item.specialInstructions && <div className="order-line__note"><em>{item.specialInstructions}</em></div>
        )}
      </div>
      <div className="order-line__side">
        <span className="order-line__amount">{formatMoney(cancelled ? 0 : item.lineTotal)}</span>
        <span className={`pill pill--${badge.tone}`}>{badge.label}</span>
        {open && item.courseStatus === 'HELD' && (
          <button type="button" className="icon-button" title="Fire this course" aria-label="Fire this course" onClick={() => onFire(item.courseNumber)}>
            <Flame size={16} aria-hidden />
          </button>
        )}
        {open &&
          (sentToKitchen ? (
            <button type="button" className="icon-button" title={`Cancel ${item.itemNameSnapshot}`} aria-label={`Cancel ${item.itemNameSnapshot}`} onClick={() => onCancel(item)}>
              <Ban size={16} aria-hidden />
            </button>
          ) : (
            <button type="button" className="icon-button" title={`Change ${item.itemNameSnapshot}`} aria-label={`Change ${item.itemNameSnapshot}`} onClick={() => onEdit(item)}>
              <Pencil size={16} aria-hidden />
            </button>
          ))}
      </div>
    </li>
  );
}

export function SentItems(props: SentItemsProps) {
  if (props.items.length === 0) return null;
  return (
    <ul className="order-lines" aria-label="Sent items">
      {props.items.map((item) => (
        <SentItem key={item.id} item={item} {...props} />
      ))}
    </ul>
  );
}
