// How the order's unbilled items are billed: one bill, shared equally, per
// seat, per person's items, or food and liquor apart.
import { useId, useState } from 'react';
import { splitModes, type SplitMode } from '../../../cloud/records/orderEnums';
import type { Order, OrderItem } from '../../../cloud/records/orderRecords';
import type { GenerateBillRequest } from '../../../cloud/api/orderRequests';
import { cutToCharacters } from '../../../components/characterLimit';
import { formatMoney } from '../../../money/format';
import { ItemGroups } from './ItemGroups';
import {
  billRequest,
  billSplit,
  GSTIN_MAX,
  MAX_PEOPLE,
  MIN_PEOPLE,
  perPersonText,
  splitButtonText,
  splitOptions,
  splitReady,
  startingPeople,
  startingSplit,
  type GroupLetter,
  type ItemGroups as Groups,
} from './splitRules';

export interface SplitChoiceProps {
  order: Order;
  items: readonly OrderItem[];
  seatBilling: boolean;
  focusSplit: boolean;
  printMode: string | null | undefined;
  busy: boolean;
  onCreate(request: GenerateBillRequest): void;
}

export function SplitChoice({ order, items, seatBilling, focusSplit, printMode, busy, onCreate }: SplitChoiceProps) {
  const options = splitOptions(items, seatBilling);
  const [mode, setMode] = useState<SplitMode>(() => startingSplit(options, focusSplit));
  const [people, setPeople] = useState(() => startingPeople(order.pax));
  const [groups, setGroups] = useState<Groups>({});
  const [gstin, setGstin] = useState('');
  const gstinId = useId();
  const toPay = order.totals?.grandTotal ?? order.grandTotal ?? 0;
  const split = billSplit(mode, people, items, groups);
  const ready = splitReady(split) && options.some((option) => option.mode === mode && option.allowed);

  return (
    <div className="split-choice">
      <div className="split-choice__modes" role="radiogroup" aria-label="How to bill">
        {options.map((option) => (
          <button
            key={option.mode}
            type="button"
            role="radio"
            className="split-choice__mode"
            aria-checked={option.mode === mode}
            disabled={!option.allowed}
            onClick={() => setMode(option.mode)}
          >
            <span className="split-choice__mode-label">{splitModes.label(option.mode)}</span>
            <span className="split-choice__hint">{option.hint}</span>
          </button>
        ))}
      </div>
      {mode === 'EQUAL' && (
        <div className="split-choice__people">
          <span className="field__label">people sharing</span>
          <button
            type="button"
            className="button button--quiet"
            aria-label="Fewer people"
            disabled={people <= MIN_PEOPLE}
            onClick={() => setPeople(people - 1)}
          >
            −
          </button>
          <output aria-label="people sharing">{people}</output>
          <button
            type="button"
            className="button button--quiet"
            aria-label="More people"
            disabled={people >= MAX_PEOPLE}
            onClick={() => setPeople(people + 1)}
          >
            +
          </button>
          <span className="field__hint">{perPersonText(toPay, people)}</span>
        </div>
      )}
      {mode === 'BY_ITEMS' && (
        <ItemGroups
          items={items}
          groups={groups}
          onMove={(itemId: string, letter: GroupLetter) => setGroups({ ...groups, [itemId]: letter })}
        />
      )}
      <div className="field">
        <label className="field__label" htmlFor={gstinId}>
          Customer GSTIN (for a business bill)
        </label>
        <input
          id={gstinId}
          className="field__input"
          autoComplete="off"
          value={gstin}
          onChange={(event) => setGstin(cutToCharacters(event.target.value, GSTIN_MAX))}
        />
      </div>
      <p className="split-choice__total">
        To pay <strong>{formatMoney(toPay)}</strong>
      </p>
      <button
        type="button"
        className="button button--primary button--wide"
        disabled={!ready || busy}
        aria-busy={busy}
        onClick={() => onCreate(billRequest(split, gstin, printMode))}
      >
        {splitButtonText(mode)}
      </button>
    </div>
  );
}
