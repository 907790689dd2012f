// The cart: lines not sent to the kitchen yet, under their sticky band.
import { memo, useEffect, useRef } from 'react';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { CartLine } from '../../cloud/records/orderRecords';
import { formatMoney, formatQuantity } from '../../money/format';
import { clampLineQuantity, lineQuantityBounds } from '../cart/cartLines';
import { cartLineDetails, cartLineName } from './lineDetails';
import { DietaryMark } from '../menu/DietaryMark';
import { LineExtras } from './LineParts';
import type { PricedCartLine } from './cartLinePrices';

export interface CartListProps {
  lines: readonly PricedCartLine[];
  index: MenuIndex;
  courseFiring: boolean;
  selectedKey: string | null;
  onSelect(key: string): void;
  onQuantity(line: CartLine, quantity: number, weighed: boolean): void;
  onRemove(line: CartLine): void;
  onOpen(line: CartLine): void;
}

const CartRow = memo(function CartRow({ priced, ...props }: Omit<CartListProps, 'lines'> & { priced: PricedCartLine }) {
  const { line } = priced;
  const dish = props.index.itemsById.get(line.menuItemId);
  const weighed = Boolean(dish?.isWeighable);
  const { min, max, step } = lineQuantityBounds(weighed);
  const { name, variant, missing } = cartLineName(line, props.index);
  const details = cartLineDetails(line, props.index, { courseFiring: props.courseFiring });
  const change = (by: number) => props.onQuantity(line, clampLineQuantity(line.quantity + by, weighed), weighed);
  const selected = props.selectedKey === line.key;
  return (
    <li
      className={`order-line order-line--cart${selected ? ' order-line--selected' : ''}`}
      aria-current={selected || undefined}
      onClick={() => props.onSelect(line.key)}
    >
      <div className="stepper" onClick={(event) => event.stopPropagation()}>
        <button type="button" className="icon-button" aria-label={`One less ${name}`} disabled={line.quantity <= min} onClick={() => change(-step)}>
          <span className="line-icon line-icon--minus" aria-hidden />
        </button>
        <span className="stepper__value" aria-label={`Quantity of ${name}`}>{formatQuantity(line.quantity)}</span>
        <button type="button" className="icon-button" aria-label={`One more ${name}`} disabled={line.quantity >= max} onClick={() => change(step)}>
          <span className="line-icon line-icon--plus" aria-hidden />
        </button>
      </div>
      <div className="order-line__body">
        <div className="order-line__name">
          <DietaryMark type={dish?.dietaryType} />
          <button
            type="button"
            className={`link-button${missing ? ' text-danger' : ''}`}
            onClick={(event) => {
              event.stopPropagation();
              props.onSelect(line.key);
              if (!missing) props.onOpen(line);
            }}
          >
            {name}
            {variant ? ` (${variant})` : ''}
          </button>
        </div>
        <LineExtras details={details} />
        {line.notes && <div className="order-line__note"><em>{line.notes}</em></div>}
      </div>
      <div className="order-line__side">
        <span className="order-line__amount">{formatMoney(priced.amount)}</span>
        <button
          type="button"
          className="icon-button"
          aria-label={`Remove ${name}`}
          title={`Remove ${name}`}
          onClick={(event) => {
            event.stopPropagation();
            props.onRemove(line);
          }}
        >
          <span className="line-icon line-icon--remove" aria-hidden />
        </button>
      </div>
    </li>
  );
});

export function CartList({ lines, ...props }: CartListProps) {
  const end = useRef<HTMLDivElement>(null);
  const count = lines.length;
  const shown = useRef(count);
  // A line added: the list shows its end, scrolled in the frame that paints
  // the line rather than at once, which would lay the page out twice.
  useEffect(() => {
    const added = count > shown.current;
    shown.current = count;
    if (!added) return;
    const frame = requestAnimationFrame(() => end.current?.scrollIntoView?.({ block: 'end' }));
    return () => cancelAnimationFrame(frame);
  }, [count]);
  if (count === 0) return null;
  return (
    <section className="cart-list" aria-label="Cart">
      <div className="cart-list__band">
        Not sent to the kitchen yet <span className="pill">{count} {count === 1 ? 'item' : 'items'}</span>
      </div>
      <ul className="order-lines">
        {lines.map((priced) => (
          <CartRow key={priced.line.key} priced={priced} {...props} />
        ))}
      </ul>
      <div ref={end} />
    </section>
  );
}
