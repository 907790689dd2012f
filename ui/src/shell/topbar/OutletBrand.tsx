import { LogoImage } from '../../components/LogoImage';
import type { ShellOutlet } from '../useShellOutlet';
import { initialsOf } from './initials';

export function OutletBrand({ outlet }: { outlet: ShellOutlet }) {
  return (
    <div className="outlet-brand">
      <LogoImage
        className="outlet-brand__logo"
        src={outlet.logoSrc}
        fallback={
          <span className="outlet-brand__initials" aria-hidden>
            {initialsOf(outlet.tenantName || outlet.outletName)}
          </span>
        }
      />
      <span className="outlet-brand__name">{outlet.outletName}</span>
    </div>
  );
}
