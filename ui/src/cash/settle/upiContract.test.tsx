// @vitest-environment jsdom
// The payment panel's side of what the UPI panel is lent: the rows waiting,
// a row saved on the service, and the bill paid by the provider. A stand-in
// panel plays the UPI panel's part.
import { screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { ModePanelProps } from './modes/modePanelProps';
import { billedOrder, openBill, paidCopy } from './settleFixture';
import { button, chooseMode, click, openWindow, settleWindowTests, summaryText, type } from './settleWindowFixture';

vi.mock('./modes/UpiPanel', () => ({
  UpiPanel: ({ invoice, balance, waitingRows = [], onRowSaved, onBillPaid, settling }: ModePanelProps) => (
    <div>
      <output aria-label="UPI sees">{`${waitingRows.map((row) => row.label).join('+')} of ${balance} settling ${settling}`}</output>
      <button
        type="button"
        onClick={() => {
          const row = waitingRows[0]!;
          const saved = {
            ...invoice,
            balanceDue: invoice.balanceDue - row.payment.amount,
            payments: [...(invoice.payments ?? []), { id: 'p-saved', mode: row.payment.mode, amount: row.payment.amount, status: 'SUCCESS' }],
          };
          onRowSaved?.(row.key, saved);
        }}
      >
        Save the first row
      </button>
      <button type="button" onClick={() => onBillPaid(paidCopy(invoice), 0)}>
        The provider reports it paid
      </button>
    </div>
  ),
}));

settleWindowTests();

describe('the UPI panel in the payment panel', () => {
  it('sees the rows waiting; a saved row leaves the list without counting twice; a provider payment ends on the paid screen', async () => {
    await openWindow({ order: billedOrder([openBill({ grandTotal: 500 })]) });
    await chooseMode('Card');
    await type('Amount', '200');
    await click(button('Add ₹200.00'));
    await chooseMode('UPI (QR)');
    expect(screen.getByLabelText('UPI sees').textContent).toBe('Card of 300 settling false');

    await click(button('Save the first row'));
    expect(screen.getByLabelText('UPI sees').textContent).toBe(' of 300 settling false');
    expect(summaryText()).toContain('Card-₹200.00');
    expect(screen.queryByRole('button', { name: 'Remove Card' })).toBeNull();
    expect(summaryText()).toContain('Balance due₹300.00');

    await click(button('The provider reports it paid'));
    await waitFor(() => expect(screen.getByText('₹500.00 received')).toBeTruthy());
  });
});
