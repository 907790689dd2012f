// The left half: the order as it grows, its newest lines always in sight, and
// its totals beneath.
import { useLayoutEffect, useRef } from 'react';
import { formatMoney, formatQuantity } from '../money/format';
import type { DisplayCart } from './displayState';

function TotalsRows({ cart }: { cart: DisplayCart }) {
  const rows: Array<[string, number]> = [['Subtotal', cart.subtotal]];
  if (cart.discount > 0) rows.push(['Discount', -cart.discount]);
  if (cart.serviceCharge > 0) rows.push(['Service charge', cart.serviceCharge]);
  for (const tax of cart.taxes) rows.push([tax.label, tax.amount]);
  if (cart.roundOff !== 0) rows.push(['Round-off', cart.roundOff]);
  return (
    <dl className="cds-totals">
      {rows.map(([label, amount]) => (
        <div className="cds-totals__row" key={label}>
          <dt>{label}</dt>
          <dd>{formatMoney(amount)}</dd>
        </div>
      ))}
      <div className="cds-totals__row cds-totals__row--grand">
        <dt>Total</dt>
        <dd>{formatMoney(cart.grandTotal)}</dd>
      </div>
    </dl>
  );
}

function CartLines({ cart }: { cart: DisplayCart }) {
  const list = useRef<HTMLOListElement>(null);
  // The list cannot be scrolled by the guest: it is kept at its end.
  useLayoutEffect(() => {
    const element = list.current;
    if (element) element.scrollTop = element.scrollHeight;
  }, [cart.lines.length]);
  return (
    <ol className="cds-lines" ref={list}>
      {cart.lines.map((line, index) => (
        <li className="cds-line" key={index}>
          <span className="cds-line__qty">{formatQuantity(line.qty)} ×</span>
          <span className="cds-line__name">
            {line.name}
            {line.detail && <small className="cds-line__detail">{line.detail}</small>}
          </span>
          <span className="cds-line__amount">{line.isNc ? 'Free' : formatMoney(line.amount)}</span>
        </li>
      ))}
    </ol>
  );
}

export function OrderHalf({ cart, name }: { cart: DisplayCart | null; name: string }) {
  return (
    <section className="cds-half cds-order" aria-label="Your order">
      <p className="cds-caption">Your order</p>
      {cart ? (
        <>
          <h2 className="cds-order__label">{cart.label}</h2>
          <CartLines cart={cart} />
          <TotalsRows cart={cart} />
        </>
      ) : (
        <h2 className="cds-order__name">{name}</h2>
      )}
    </section>
  );
}
