// Amounts and quantities as every screen and the customer display show them
// (printed receipts have their own formats).
const MISSING = '—';

const moneyFormat = new Intl.NumberFormat('en-IN', {
  style: 'currency',
  currency: 'INR',
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
  signDisplay: 'negative', // no "-₹0.00" for an amount that rounds to zero
});

const wholeMoneyFormat = new Intl.NumberFormat('en-IN', {
  style: 'currency',
  currency: 'INR',
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
  signDisplay: 'negative',
});

function isMissing(amount: number | null | undefined): amount is null | undefined {
  return amount === null || amount === undefined || Number.isNaN(amount);
}

// ₹1,23,456.50; "—" for a missing amount.
export function formatMoney(amount: number | null | undefined): string {
  return isMissing(amount) ? MISSING : moneyFormat.format(amount);
}

// Whole rupees, an exact half going toward positive infinity (Math.round's rule).
export function formatMoneyWhole(amount: number | null | undefined): string {
  return isMissing(amount) ? MISSING : wholeMoneyFormat.format(Math.round(amount));
}

// 2 → "2", 0.25 → "0.25", 1.5 → "1.5": three decimals at most, no trailing zeros.
export function formatQuantity(quantity: number): string {
  if (Number.isInteger(quantity)) return String(quantity);
  return quantity.toFixed(3).replace(/0+$/, '').replace(/\.$/, '');
}
