// While someone is signed in (the lock screen included) and the counter is not
// billing offline, the display shows the outlet's name, following the outlet
// data; when that ends the display is emptied and its channel closed.
import { useEffect } from 'react';
import { onOutletData } from '../../cloud/outlet/outletData';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { BRAND } from '../../components/constants';
import type { DisplayBrand } from '../displayState';
import { clearOnDisplay, closeCustomerDisplay, publishToDisplay } from './counterDisplay';

export function displayBrandOf({ outlet, tenant }: OutletData): DisplayBrand {
  return {
    name: outlet.brandName || tenant?.name || outlet.outletName,
    outletName: outlet.outletName,
    tagline: BRAND.tagline,
  };
}

export function startBrandPublishing(): () => void {
  const stop = onOutletData((data) => {
    if (data) publishToDisplay({ brand: displayBrandOf(data) });
    else clearOnDisplay('brand');
  });
  return () => {
    stop();
    closeCustomerDisplay();
  };
}

export function useCustomerDisplayBrand(active: boolean): void {
  useEffect(() => (active ? startBrandPublishing() : undefined), [active]);
}
