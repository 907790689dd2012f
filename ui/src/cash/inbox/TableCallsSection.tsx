// Guests' open calls: who is calling and for what, and the staff's answer.
import { useQueryClient } from '@tanstack/react-query';
import type { TableCall } from '../../cloud/api/floor';
import { cloudApi } from '../../cloud/cloudApi';
import { reportMutationError } from '../../cloud/errors';
import { tableCallTitle } from '../../cloud/live/tableCallAlert';
import { floorKeys } from '../../cloud/queries/floorQueries';
import { tableCallTypes } from '../../cloud/records/orderEnums';
import { elapsedText } from '../../time/elapsed';
import { useMinuteClock } from '../../time/useClocks';
import type { InboxAction } from './useInboxAction';

export function TableCallsSection({ calls, action }: { calls: readonly TableCall[]; action: InboxAction }) {
  const queryClient = useQueryClient();
  const now = useMinuteClock();
  const answer = (call: TableCall, step: 'acknowledge' | 'resolve') =>
    action.run(`${step}:${call.id}`, async () => {
      try {
        await (step === 'acknowledge' ? cloudApi.floor.acknowledgeCall(call.id) : cloudApi.floor.resolveCall(call.id));
        await queryClient.invalidateQueries({ queryKey: floorKeys.tableCalls() });
      } catch (error) {
        reportMutationError(error, floorKeys.tableCalls());
      }
    });
  return (
    <section className="inbox__section" aria-labelledby="inbox-calls">
      <h3 id="inbox-calls" className="inbox__heading">Table calls</h3>
      <ul className="inbox__list">
        {calls.map((call) => (
          <li key={call.id} className="inbox__row" aria-label={tableCallTitle(call)}>
            <div className="inbox__row-text">
              <strong>{tableCallTitle(call)}</strong>
              <span className="inbox__muted">
                {tableCallTypes.label(call.callType)} · {elapsedText(call.createdAt, now)} ago
              </span>
            </div>
            <div className="inbox__row-actions">
              {(['acknowledge', 'resolve'] as const).map((step) => {
                const busy = action.busyKey === `${step}:${call.id}`;
                return (
                  <button
                    key={step}
                    type="button"
                    className={`button ${step === 'resolve' ? 'button--primary' : 'button--quiet'}`}
                    disabled={action.busyKey !== null}
                    aria-busy={busy}
                    onClick={() => answer(call, step)}
                  >
                    {step === 'acknowledge' ? 'On it' : 'Done'}
                  </button>
                );
              })}
            </div>
          </li>
        ))}
      </ul>
    </section>
  );
}
