// Dues accounts of companies and regulars: the bill goes on their account
// within its limit and is paid later.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import type { CreditAccount } from '../../../cloud/api/billingRecords';
import { creditAccountsQuery } from '../../../cloud/queries/billingQueries';
import { formatMoney } from '../../../money/format';
import { amountDue } from '../paymentMath';
import { ChoiceList } from './ChoiceList';
import type { ModePanelProps } from './modePanelProps';
import { accountMatches, accountOwesText, amountValid, duesLimitProblem, overdueText } from './modeRules';
import { TextField } from './PanelFields';
import { PostingFooter } from './PostingFooter';
import { useAmountField } from './useAmountField';

function AccountLine({ account }: { account: CreditAccount }) {
  const overdue = overdueText(account);
  return (
    <>
      <span className="settle-choice__title">{account.name}</span>
      <span className="settle-choice__detail">
        {accountOwesText(account)}
        {overdue && <span className="settle-danger">{overdue}</span>}
      </span>
    </>
  );
}

export function DuesPanel({ balance, share, addRow, settling = false }: ModePanelProps) {
  const accounts = useQuery(creditAccountsQuery());
  const [search, setSearch] = useState('');
  const [chosen, setChosen] = useState<CreditAccount | null>(null);
  const field = useAmountField(amountDue(share, balance), balance);
  const { amount } = field;
  const overLimit = chosen ? duesLimitProblem(chosen, amount) : null;
  const ready = chosen !== null && amountValid(amount, balance) && overLimit === null;

  const take = () => {
    if (!ready || settling) return;
    addRow({
      label: `Credit: ${chosen.name}`,
      payment: { mode: 'CORPORATE_CREDIT', amount, creditAccountId: chosen.id, referenceNo: chosen.name },
    });
  };

  return (
    <div className="settle-mode">
      <p className="settle-mode__text">
        The bill goes on the customer's dues and is paid later. Accounts and limits are set in Admin → Customers → Dues.
      </p>
      <TextField label="Customer or company" value={search} onChange={setSearch} />
      <ChoiceList<CreditAccount>
        label="Dues accounts"
        query={accounts}
        search={search}
        matches={accountMatches}
        idOf={(account) => account.id}
        render={(account) => <AccountLine account={account} />}
        chosenId={chosen?.id ?? null}
        onChoose={setChosen}
        noMatch="No dues account matches. The owner adds them in Admin."
      />
      <PostingFooter
        field={field}
        refusal={overLimit}
        buttonText={chosen && amount !== null ? `Put ${formatMoney(amount)} on ${chosen.name}` : 'Choose the account'}
        ready={ready}
        settling={settling}
        onTake={take}
      />
    </div>
  );
}
