// What this session was told, newest first, until the cashier clears it.
import { inboxTimeText } from './inboxTexts';

// An entry of the shell's session list as the inbox shows it.
export interface InboxNotification {
  id: string;
  level: 'info' | 'success' | 'warning' | 'error';
  title: string;
  body: string;
  at: number;
}

export interface SessionSectionProps {
  notifications: readonly InboxNotification[];
  timezone: string | null;
  onClear(): void;
}

export function SessionSection({ notifications, timezone, onClear }: SessionSectionProps) {
  return (
    <section className="inbox__section" aria-labelledby="inbox-session">
      <div className="inbox__heading-row">
        <h3 id="inbox-session" className="inbox__heading">Earlier in this session</h3>
        <button type="button" className="button button--quiet" onClick={onClear}>
          Clear
        </button>
      </div>
      <ul className="inbox__list">
        {notifications.map((item) => (
          <li key={item.id} className={`inbox__row inbox__note inbox__note--${item.level}`}>
            <time className="inbox__muted">{inboxTimeText(item.at, timezone)}</time>
            <div className="inbox__row-text">
              <strong>{item.title}</strong>
              {item.body && <span>{item.body}</span>}
            </div>
          </li>
        ))}
      </ul>
    </section>
  );
}
