// One running order: tapping it opens the order, "Settle" opens its payment.
import { StatusBadge } from '../../components/StatusBadge';
import type { RunningOrder } from './runningOrderFilters';
import { runningOrderTexts } from './runningOrderTexts';

export interface RunningOrderRowProps {
  order: RunningOrder;
  minuteNowMs: number;
  canSettle: boolean;
  onOpen(order: RunningOrder): void;
  onSettle(order: RunningOrder): void;
}

export function RunningOrderRow({ order, minuteNowMs, canSettle, onOpen, onSettle }: RunningOrderRowProps) {
  const texts = runningOrderTexts(order, minuteNowMs);
  const billed = order.status === 'BILLED';
  // An online order still waiting to be accepted cannot be paid yet.
  const settleBlocked = !canSettle || order.acceptanceStatus === 'PENDING';
  return (
    <div className={`running-row${billed ? ' running-row--billed' : ''}`}>
      <button type="button" className="running-row__open" onClick={() => onOpen(order)}>
        <span className="running-row__place">
          <span className="running-row__name">{texts.name}</span>
          <span className="running-row__number">{texts.number}</span>
        </span>
        <span className="running-row__details">
          <span className="running-row__who">{texts.who}</span>
          <span className="running-row__progress">{texts.progress}</span>
        </span>
        <StatusBadge label={texts.badge.label} tone={texts.badge.tone} />
        <span className="running-row__total">{texts.total}</span>
      </button>
      <button
        type="button"
        className={`button ${billed ? 'button--primary' : 'button--quiet'} running-row__settle`}
        disabled={settleBlocked}
        onClick={() => onSettle(order)}
      >
        Settle
      </button>
    </div>
  );
}
