// The bills of the open business day, newest first: found by number, guest,
// phone or amount, printed again, and a wrong payment mode corrected.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { errorMessage } from '../../cloud/errors';
import { useOutletData } from '../../cloud/outlet/outletData';
import { counterBillsQuery } from '../../cloud/queries/billingQueries';
import { EmptyState, UnloadedList } from '../../components/EmptyState';
import { browserPrinting } from '../../printing/browserPrinting';
import type { BillChangePorts } from './billChanges';
import { BillRow } from './BillRow';
import { shownBills } from './billSearch';
import { billsHeaderText } from './billTexts';
import { BillWindow } from './BillWindow';
import './bills.css';
import { ListScreen } from '../../components/ListScreen';

const PLACEHOLDER_ROWS = 9;
const BILL_ROW_HEIGHT = 64;
export const BILL_SEARCH_LABEL = 'Bill number, guest, phone or amount';

export interface BillsScreenProps {
  // The signed-in user's permissions, as the counter's frame holds them.
  hasPermission(code: string): boolean;
  // Printing a duplicate here; the print dialog unless a test brings its own.
  printBillsHere?: BillChangePorts['printBillsHere'];
}

export function BillsScreen({ hasPermission, printBillsHere = browserPrinting.printBillsHere }: BillsScreenProps) {
  const outlet = useOutletData((state) => state.data?.outlet);
  // Without a date of its own the service lists its open day.
  const bills = useQuery(counterBillsQuery(outlet?.businessDate ?? ''));
  const [search, setSearch] = useState('');
  const [openBillId, setOpenBillId] = useState<string | null>(null);
  const searchField = useRef<HTMLInputElement>(null);
  const navigate = useNavigate();
  const ports = useMemo<BillChangePorts>(() => ({ hasPermission, printBillsHere }), [hasPermission, printBillsHere]);
  const items = bills.data?.items;
  const shown = useMemo(() => shownBills(items ?? [], search), [items, search]);
  // The open bill follows the list as it reloads.
  const openBill = openBillId === null ? undefined : items?.find((bill) => bill.id === openBillId);
  const clearSearch = () => {
    setSearch('');
    searchField.current?.focus();
  };

  const list = () => {
    if (items === undefined) {
      return (
        <UnloadedList
          failure={bills.isError ? errorMessage(bills.error) : null}
          retrying={bills.isFetching}
          onRetry={() => void bills.refetch()}
          placeholders={{ count: PLACEHOLDER_ROWS, label: 'Loading bills', rowHeight: BILL_ROW_HEIGHT }}
        />
      );
    }
    if (shown.length === 0) {
      return search.trim() !== '' ? (
        <EmptyState
          title="No bill matches"
          text="Try the last digits of the bill number or the amount."
          action={{ label: 'Clear search', quiet: true, onClick: clearSearch }}
        />
      ) : (
        <EmptyState
          title="No bills yet today"
          text="Every bill printed today shows up here, newest first."
          action={{ label: 'Start a new order', onClick: () => navigate('/') }}
        />
      );
    }
    return (
      <ul className="bills-list" aria-label="Bills of today">
        {shown.map((bill) => (
          <BillRow key={bill.id} bill={bill} timezone={outlet?.timezone} onOpen={(opened) => setOpenBillId(opened.id)} />
        ))}
      </ul>
    );
  };

  return (
    <ListScreen id="bills" title="Bills of today" summary={items === undefined ? null : billsHeaderText(shown)}>
      <input
        ref={searchField}
        type="search"
        className="field__input bills__search"
        aria-label={BILL_SEARCH_LABEL}
        placeholder={BILL_SEARCH_LABEL}
        autoFocus
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
      {list()}
      {openBill && (
        <BillWindow
          bill={openBill}
          timezone={outlet?.timezone}
          ports={ports}
          onModeChanged={() => void bills.refetch()}
          onClose={() => setOpenBillId(null)}
        />
      )}
    </ListScreen>
  );
}
