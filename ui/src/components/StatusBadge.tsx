// A record's state as a small tinted label; the tone says how much it needs the cashier.
import './StatusBadge.css';

export type StatusTone = 'brand' | 'success' | 'warning' | 'danger' | 'neutral';

export function StatusBadge({ label, tone }: { label: string; tone: StatusTone }) {
  return <span className={`status-badge status-badge--${tone}`}>{label}</span>;
}
