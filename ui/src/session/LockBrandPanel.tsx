// The lock screen's left side: who this counter belongs to, and the time.
import { BRAND } from '../components/constants';
import { cloudClient } from '../cloud/cloudClient';
import { LogoImage } from '../components/LogoImage';
import { useOutletData } from '../cloud/outlet/outletData';
import { useNow } from '../time/useClocks';
import { formatOutletDate, formatOutletTime } from './outletTime';
import type { PairedDevice } from './pairedDevice';

const LOGO_WIDTH = 128;

export function LockBrandPanel({ device }: { device: PairedDevice }) {
  const now = useNow();
  const tenant = useOutletData((state) => state.data?.tenant ?? null);
  const logo = cloudClient().media(tenant?.logoUrl, LOGO_WIDTH);
  const tenantName = tenant?.name || device.tenantName;

  return (
    <section className="lock-brand" aria-label="This counter">
      <div className="lock-brand__identity">
        <LogoImage
          className="lock-brand__logo"
          src={logo}
          fallback={<img className="lock-brand__logo" src="/brand/pantrova-mark-white-96.png" alt="" />}
        />
        <div>
          <p className="lock-brand__tenant">{tenantName}</p>
          <p className="lock-brand__outlet">{device.outlet.outletName}</p>
        </div>
      </div>
      <div className="lock-brand__time">
        <time className="lock-brand__clock">{formatOutletTime(now)}</time>
        <p className="lock-brand__date">{formatOutletDate(now)}</p>
      </div>
      <div className="lock-brand__terminal">
        <p>{device.outlet.outletName}</p>
        <p>
          {tenantName} · {device.terminal.name}
        </p>
        <p className="lock-brand__product">{BRAND.name}</p>
      </div>
    </section>
  );
}
