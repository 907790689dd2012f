// What the counter's screens use to feed the customer display.
export type { DisplayBrand, DisplayCart, DisplayCartLine, DisplayPayment, DisplayTaxRow } from '../displayState';
export { buildDisplayCart, displayTaxRows } from './displayCart';
export type { DisplayCartLineSource, DisplayCartSource, DisplayOrderItem, DisplayTotals } from './displayCart';
export { closeCustomerDisplay, publishDisplayCart } from './counterDisplay';
export { useCustomerDisplayCart } from './useCustomerDisplayCart';
export { useCustomerDisplayBrand } from './useCustomerDisplayBrand';
export { clearUpiOnDisplay, showUpiPaidOnDisplay, showUpiQrOnDisplay, type UpiQrOnDisplay } from './upiPayment';
