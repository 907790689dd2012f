// Posting the bill to a checked-in room, within the room's credit left.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import type { CheckedInRoom } from '../../../cloud/api/service';
import { checkedInRoomsQuery } from '../../../cloud/queries/serviceQueries';
import { formatMoney } from '../../../money/format';
import { amountDue } from '../paymentMath';
import { ChoiceList } from './ChoiceList';
import type { ModePanelProps } from './modePanelProps';
import { amountValid, creditLeft, roomCreditProblem, roomMatches, roomTitle } from './modeRules';
import { TextField } from './PanelFields';
import { PostingFooter } from './PostingFooter';
import { useAmountField } from './useAmountField';

export function RoomPanel({ order, balance, share, addRow, settling = false }: ModePanelProps) {
  const rooms = useQuery(checkedInRoomsQuery());
  const [search, setSearch] = useState('');
  const [picked, setPicked] = useState<CheckedInRoom | null>(null);
  // The order's own room until the cashier picks another.
  const chosen = picked ?? rooms.data?.find((room) => order.roomNumber && room.roomNumber === order.roomNumber) ?? null;
  const field = useAmountField(amountDue(share, balance), balance);
  const { amount } = field;
  const overCredit = chosen ? roomCreditProblem(chosen, amount) : null;
  const ready = chosen !== null && amountValid(amount, balance) && overCredit === null;

  const take = () => {
    if (!ready || settling) return;
    addRow({ label: `Room ${chosen.roomNumber}`, payment: { mode: 'ROOM_POST', amount, roomNumber: chosen.roomNumber } });
  };

  return (
    <div className="settle-mode">
      <TextField label="Room or guest name" value={search} onChange={setSearch} />
      <ChoiceList<CheckedInRoom>
        label="Checked-in rooms"
        query={rooms}
        search={search}
        matches={roomMatches}
        idOf={(room) => room.id}
        render={(room) => (
          <>
            <span className="settle-choice__title">{roomTitle(room)}</span>
            <span className="settle-choice__detail">{formatMoney(creditLeft(room))} credit left</span>
          </>
        )}
        chosenId={chosen?.id ?? null}
        onChoose={setPicked}
        noMatch="No checked-in room matches."
      />
      <PostingFooter
        field={field}
        refusal={overCredit}
        buttonText={chosen && amount !== null ? `Post ${formatMoney(amount)} to room ${chosen.roomNumber}` : 'Choose a room'}
        ready={ready}
        settling={settling}
        onTake={take}
      />
    </div>
  );
}
