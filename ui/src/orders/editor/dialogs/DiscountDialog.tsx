// The order's discount: typed by hand (percent or rupees, with a reason) or
// an offer code. The screen applies the change, with a manager's approval
// when the discount is above the role's limit.
import { useState } from 'react';
import type { OutletData } from '../../../cloud/outlet/outletRecords';
import type { Order } from '../../../cloud/records/orderRecords';
import type { StoredCartDraft } from '../../cart/cartDrafts';
import { Dialog } from '../../../components/Dialog';
import {
  codeOffers,
  isManualDiscountValid,
  manualDiscountChange,
  offerCodeChange,
  removeDiscountChange,
  typedAmount,
  type DiscountKind,
} from './discountChoice';
import type { HeaderChange } from './editorDialogTypes';
import { FormActions } from './FormActions';
import { ManualDiscountFields } from './ManualDiscountFields';
import { OfferCodeFields } from './OfferCodeFields';
import { headerValues } from './orderHeader';
import { SegmentedChoice } from './SegmentedChoice';
import { useHeaderChange } from './useHeaderChange';

type DiscountMode = 'manual' | 'code';

export interface DiscountDialogProps {
  order: Order | null;
  draft: StoredCartDraft;
  outlet: OutletData;
  maxDiscountPct: number | null;
  changeHeader(change: HeaderChange): Promise<void>;
  onClose(): void;
}

export function DiscountDialog({ order, draft, outlet, maxDiscountPct, changeHeader, onClose }: DiscountDialogProps) {
  const current = headerValues(order, draft);
  const [mode, setMode] = useState<DiscountMode>(current.offerCode ? 'code' : 'manual');
  const [kind, setKind] = useState<DiscountKind>(current.discount?.kind ?? 'PERCENT');
  const [amount, setAmount] = useState(current.discount ? String(current.discount.value) : '');
  const [reason, setReason] = useState(current.discount?.reason ?? '');
  const [code, setCode] = useState(current.offerCode ?? '');
  const value = typedAmount(amount);
  const valid = mode === 'manual' ? isManualDiscountValid(kind, value) : code.trim() !== '';
  const removal = removeDiscountChange(current);

  const { busy, run } = useHeaderChange(changeHeader, onClose);
  const apply = () => run(() => (mode === 'manual' ? manualDiscountChange(kind, value, reason) : offerCodeChange(code)));

  return (
    <Dialog
      title="Discount"
      onClose={onClose}
      closeDisabled={busy}
      footer={
        <FormActions
          busy={busy}
          aside={removal ? { label: 'Remove discount', onClick: () => void run(() => removal) } : null}
          primary={{ label: 'Apply', disabled: !valid, onClick: () => void apply() }}
        />
      }
    >
      <SegmentedChoice<DiscountMode>
        label="Discount by"
        options={[
          { value: 'manual', label: 'Manual' },
          { value: 'code', label: 'Offer code' },
        ]}
        value={mode}
        disabled={busy}
        onChange={setMode}
      />
      {mode === 'manual' ? (
        <ManualDiscountFields
          kind={kind}
          amount={amount}
          reason={reason}
          maxDiscountPct={maxDiscountPct}
          disabled={busy}
          onKind={setKind}
          onAmount={setAmount}
          onReason={setReason}
        />
      ) : (
        <OfferCodeFields code={code} offers={codeOffers(outlet.offers ?? [])} disabled={busy} onCode={setCode} />
      )}
    </Dialog>
  );
}
