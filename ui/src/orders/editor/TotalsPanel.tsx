// The running totals of the order and its cart, with the discount link, the
// offers, the service charge switch and the charges that apply.
import { useEffect } from 'react';
import type { AppliedOffer } from '../../money/offerRecords';
import type { OrderTotals } from '../../money/totalsRecords';
import { formatMoney } from '../../money/format';
import { markTotalsPainted } from '../addDishMarks';

export interface ServiceChargeState {
  pct: number;
  enabled: boolean;
}

export interface TotalsPanelProps {
  totals: OrderTotals;
  // A manual discount (not an offer) is set on the order or the cart.
  manualDiscount: boolean;
  offerCodesExist: boolean;
  closed: boolean;
  // Offers can be taken off a saved open order only.
  canRemoveOffers: boolean;
  serviceCharge: ServiceChargeState;
  onDiscount(): void;
  onRemoveOffer(offer: AppliedOffer): void;
  onServiceCharge(enabled: boolean): void;
}

function Row({ label, amount, negative = false }: { label: string; amount: number; negative?: boolean }) {
  return (
    <div className="totals__row">
      <span>{label}</span>
      <span>{negative ? `− ${formatMoney(amount)}` : formatMoney(amount)}</span>
    </div>
  );
}

const offerLabel = (offer: AppliedOffer) => offer.label;

export function TotalsPanel(props: TotalsPanelProps) {
  const { totals, serviceCharge } = props;
  useEffect(markTotalsPainted, [totals]);
  const offerSum = totals.offers.reduce((sum, offer) => sum + offer.amount, 0);
  const manualAmount = Math.round((totals.discount - offerSum) * 100) / 100;
  const linkLabel = props.manualDiscount ? 'Discount' : props.offerCodesExist ? 'Discount or code' : 'Add discount or code';
  const optional: [string, number][] = [
    ['Packaging', totals.packaging],
    ['Delivery', totals.delivery],
    ['CGST', totals.cgst],
    ['SGST', totals.sgst],
    ['Liquor VAT', totals.vat],
    ['Cess', totals.cess],
  ];
  return (
    <section className="totals" aria-label="Totals">
      <Row label="Subtotal" amount={totals.subtotal} />
      <div className="totals__row">
        <button type="button" className="link-button" disabled={props.closed} onClick={props.onDiscount}>
          {linkLabel}
        </button>
        {props.manualDiscount && <span>− {formatMoney(manualAmount)}</span>}
      </div>
      {totals.offers.map((offer) => (
        <div key={offer.offerId} className="totals__row">
          <span>
            {offerLabel(offer)}
            {props.canRemoveOffers && (
              <button
                type="button"
                className="icon-button"
                aria-label={`Take ${offerLabel(offer)} off this order`}
                title={`Take ${offerLabel(offer)} off this order`}
                onClick={() => props.onRemoveOffer(offer)}
              >
                ×
              </button>
            )}
          </span>
          <span>− {formatMoney(offer.amount)}</span>
        </div>
      ))}
      {totals.hints.map((hint) => (
        <div key={hint} className="totals__hint">
          {hint}
        </div>
      ))}
      {totals.couponError && <div className="totals__hint text-danger">{totals.couponError}</div>}
      {serviceCharge.pct > 0 && (
        <div className="totals__row">
          <label>
            <input
              type="checkbox"
              role="switch"
              checked={serviceCharge.enabled}
              disabled={props.closed}
              onChange={(event) => props.onServiceCharge(event.target.checked)}
            />{' '}
            Service charge {serviceCharge.pct}%
          </label>
          <span>{formatMoney(totals.serviceCharge)}</span>
        </div>
      )}
      {optional.filter(([, amount]) => amount > 0).map(([label, amount]) => (
        <Row key={label} label={label} amount={amount} />
      ))}
      {totals.roundOff !== 0 && <Row label="Round-off" amount={totals.roundOff} />}
      {totals.billed > 0 && totals.billed !== totals.grandTotal && <Row label="Already billed" amount={totals.billed} />}
      <div className="totals__row totals__row--grand">
        <span>Grand total</span>
        <span>{formatMoney(totals.grandTotal)}</span>
      </div>
    </section>
  );
}
