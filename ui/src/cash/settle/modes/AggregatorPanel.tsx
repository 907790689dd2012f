// An aggregator's order was paid on the aggregator's app: the balance is
// recorded as paid there.
import { paymentModes } from '../../../cloud/records/orderEnums';
import type { ModePanelProps } from './modePanelProps';
import { takeText } from './modeRules';
import { TakeButton } from './TakeButton';

export function AggregatorPanel({ balance, addRow, settling = false }: ModePanelProps) {
  return (
    <div className="settle-mode">
      <p className="settle-mode__text">The guest paid on the aggregator's app.</p>
      <TakeButton
        text={takeText(balance, balance)}
        disabled={!(balance > 0)}
        busy={settling}
        onTake={() => addRow({ label: paymentModes.label('AGGREGATOR_PREPAID'), payment: { mode: 'AGGREGATOR_PREPAID', amount: balance } })}
      />
    </div>
  );
}
