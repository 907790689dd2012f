// Every open order of the outlet, from every counter, tablet and QR code,
// with a quick filter, a search and a Settle button per order.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { requestSettlement } from '../../cash/settle/settlementRequest';
import { errorMessage } from '../../cloud/errors';
import { runningOrdersQuery } from '../../cloud/queries/orderQueries';
import { EmptyState, UnloadedList } from '../../components/EmptyState';
import { useMinuteClock } from '../../time/useClocks';
import { RunningOrderRow } from './RunningOrderRow';
import { RUNNING_FILTER_LABELS, RUNNING_FILTERS, shownRunningOrders, type RunningFilter, type RunningOrder } from './runningOrderFilters';
import { runningHeaderText } from './runningOrderTexts';
import { VirtualRows } from './VirtualRows';
import './runningOrders.css';
import { ListScreen } from '../../components/ListScreen';
import { PressedButtons } from '../../components/PressedButtons';

export const RUNNING_ROW_HEIGHT = 72;
export const RUNNING_ROW_GAP = 8;
const PLACEHOLDER_ROWS = 8;
export const RUNNING_SEARCH_LABEL = 'Table, token, name or phone';

export interface RunningOrdersScreenProps {
  // The signed-in user's permissions, as the counter's frame holds them.
  hasPermission(code: string): boolean;
}

export function orderPath(order: Pick<RunningOrder, 'id' | 'tableId'>): string {
  return order.tableId
    ? `/billing/table/${encodeURIComponent(order.tableId)}`
    : `/billing/order/${encodeURIComponent(order.id)}`;
}

export function RunningOrdersScreen({ hasPermission }: RunningOrdersScreenProps) {
  const running = useQuery(runningOrdersQuery());
  const [filter, setFilter] = useState<RunningFilter>('ALL');
  const [search, setSearch] = useState('');
  const navigate = useNavigate();
  const minuteNowMs = useMinuteClock();
  const canSettle = hasPermission('CAN_SETTLE_BILL');
  const shown = useMemo(() => shownRunningOrders(running.data ?? [], filter, search), [running.data, filter, search]);
  const narrowed = filter !== 'ALL' || search.trim() !== '';

  const list = () => {
    if (running.data === undefined) {
      return (
        <UnloadedList
          failure={running.isError ? errorMessage(running.error) : null}
          retrying={running.isFetching}
          onRetry={() => void running.refetch()}
          placeholders={{ count: PLACEHOLDER_ROWS, label: 'Loading running orders', rowHeight: RUNNING_ROW_HEIGHT }}
        />
      );
    }
    if (shown.length === 0) {
      return narrowed ? (
        <EmptyState title="No order matches" text="Try another name, or show all orders." />
      ) : (
        <EmptyState
          title="No running orders"
          text="New orders from every counter, tablet and QR code appear here."
          action={{ label: 'Start a new order', onClick: () => navigate('/') }}
        />
      );
    }
    return (
      <VirtualRows
        items={shown}
        rowHeight={RUNNING_ROW_HEIGHT}
        gap={RUNNING_ROW_GAP}
        label="Running orders"
        keyOf={(order) => order.id}
        renderRow={(order) => (
          <RunningOrderRow
            order={order}
            minuteNowMs={minuteNowMs}
            canSettle={canSettle}
            onOpen={(opened) => navigate(orderPath(opened))}
            onSettle={(settled) => requestSettlement({ orderId: settled.id, returnTo: null, focusSplit: false })}
          />
        )}
      />
    );
  };

  return (
    <ListScreen
      id="running-orders"
      title="Running orders"
      summary={running.data === undefined ? null : runningHeaderText(shown)}
    >
      <div className="running-orders__tools">
        <PressedButtons<RunningFilter>
          className="segmented"
          groupLabel="Show"
          values={RUNNING_FILTERS}
          current={filter}
          text={(value) => RUNNING_FILTER_LABELS[value]}
          onPress={setFilter}
        />
        <input
          type="search"
          className="field__input running-orders__search"
          aria-label={RUNNING_SEARCH_LABEL}
          placeholder={RUNNING_SEARCH_LABEL}
          autoFocus
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
      </div>
      {list()}
    </ListScreen>
  );
}
