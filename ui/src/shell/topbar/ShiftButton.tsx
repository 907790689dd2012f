import { useNavigate } from 'react-router';
import { useCurrentShift } from '../shellQueries';

export function ShiftButton() {
  const navigate = useNavigate();
  const { data, isSuccess } = useCurrentShift();
  const shift = data?.shift ?? null;
  const label = shift ? `Shift: ${shift.userName}` : isSuccess ? 'No open shift' : 'Shift';
  return (
    <button
      type="button"
      className={`top-bar__button${isSuccess && !shift ? ' top-bar__button--alert' : ''}`}
      onClick={() => navigate('/shift')}
    >
      {label}
    </button>
  );
}
