// Marks cart lines no-charge with a reason (the manager approves when the KOT
// is sent), or charges every line again.
import { useState } from 'react';
import type { MenuIndex } from '../../../cloud/outlet/menuIndex';
import type { CartLine } from '../../../cloud/records/orderRecords';
import { ReasonDialog } from '../../../components/ReasonDialog';
import { formatQuantity } from '../../../money/format';
import { cartDraftStore } from '../../cart/cartDraftStore';
import { GONE_DISH_NAME } from '../lineDetails';

export const NO_CHARGE_PRESETS = ['Owner guest', 'Complaint recovery', 'Staff meal', 'Tasting'] as const;
export const EMPTY_CART_TEXT = 'Add items first, then mark them no-charge';

export interface NoChargeDialogProps {
  draftKey: string;
  lines: readonly CartLine[];
  selectedLineKey: string | null;
  index: MenuIndex;
  onClose(): void;
}

// The tapped line when there is one, else every line.
export function preselectedLines(lines: readonly CartLine[], selectedLineKey: string | null): Set<string> {
  const selected = lines.find((line) => line.key === selectedLineKey);
  return new Set(selected ? [selected.key] : lines.map((line) => line.key));
}

export function NoChargeDialog({ draftKey, lines, selectedLineKey, index, onClose }: NoChargeDialogProps) {
  const [chosen, setChosen] = useState(() => preselectedLines(lines, selectedLineKey));
  const toggle = (key: string) =>
    setChosen((keys) => {
      const next = new Set(keys);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  const someNoCharge = lines.some((line) => line.isNc);
  const cart = () => cartDraftStore().getState();

  return (
    <ReasonDialog
      title="No-charge items"
      description="These items go to the kitchen at ₹0 and are listed in the owner’s NC report. A manager approves when you send the KOT."
      presets={NO_CHARGE_PRESETS}
      confirmLabel="Mark no-charge"
      confirmDisabled={!lines.some((line) => chosen.has(line.key))}
      onSubmit={(reason) => {
        cart().markNoCharge(draftKey, [...chosen], reason);
        onClose();
      }}
      onCancel={onClose}
    >
      {(busy) => (
        <>
          <div className="no-charge-lines" role="group" aria-label="Cart lines">
            {lines.map((line) => (
              <label key={line.key} className="no-charge-lines__line">
                <input type="checkbox" checked={chosen.has(line.key)} disabled={busy} onChange={() => toggle(line.key)} />
                {`${formatQuantity(line.quantity)} × ${index.itemsById.get(line.menuItemId)?.name ?? GONE_DISH_NAME}`}
              </label>
            ))}
          </div>
          {someNoCharge ? (
            <button
              type="button"
              className="button button--quiet"
              disabled={busy}
              onClick={() => {
                cart().chargeAllAgain(draftKey);
                onClose();
              }}
            >
              Charge all items again
            </button>
          ) : null}
        </>
      )}
    </ReasonDialog>
  );
}
