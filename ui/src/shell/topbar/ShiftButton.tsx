import { useNavigate } from 'react-router';
import { useCurrentShift } from '../shellQueries';
import { firstNameOf } from './initials';

// The long form, and the short one drawn where the bar is short of room.
function shiftLabels(cashier: string | null, loaded: boolean): { long: string; short: string } {
  if (cashier !== null) return { long: `Shift: ${cashier}`, short: `Shift: ${firstNameOf(cashier)}` };
  return loaded ? { long: 'No open shift', short: 'No shift' } : { long: 'Shift', short: 'Shift' };
}

export function ShiftButton() {
  const navigate = useNavigate();
  const { data, isSuccess } = useCurrentShift();
  const shift = data?.shift ?? null;
  const label = shiftLabels(shift?.userName ?? null, isSuccess);
  return (
    <button
      type="button"
      className={`top-bar__button${isSuccess && !shift ? ' top-bar__button--alert' : ''}`}
      aria-label={label.long}
      title={label.long}
      onClick={() => navigate('/shift')}
    >
      <span className="long-form" aria-hidden>
        {label.long}
      </span>
      <span className="short-form" aria-hidden>
        {label.short}
      </span>
    </button>
  );
}
