// Nothing going on: the restaurant's name on the brand colour.
import { BRAND } from '../components/constants';
import type { DisplayBrand } from './displayState';

export function IdleView({ name, brand }: { name: string; brand: DisplayBrand | null }) {
  const outletName = brand?.outletName;
  return (
    <main className="cds cds-idle">
      <div className="cds-idle__centre">
        <h1 className="cds-idle__name">{name}</h1>
        {outletName && outletName !== name && <p className="cds-idle__outlet">{outletName}</p>}
        <p className="cds-idle__welcome">Welcome! Your order will appear here.</p>
      </div>
      <p className="cds-idle__powered">
        Powered by <img src="/brand/pantrova-mark-white-96.png" alt="" width={20} height={20} /> {BRAND.name}
      </p>
    </main>
  );
}
