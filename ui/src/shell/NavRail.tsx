import { Link, useLocation } from 'react-router';
import { CountBadge } from '../components/CountBadge';
import { gateIsOpen } from '../cloud/records/featureFlags';
import { isNavItemCurrent, NAV_ITEMS, navItemName } from './navItems';
import { useShellEnvironment } from './shellEnvironment';
import { usePendingOnlineOrderCount } from './shellQueries';

export function NavRail() {
  const { session } = useShellEnvironment();
  const { pathname } = useLocation();
  const items = NAV_ITEMS.filter((item) => gateIsOpen(item.features, session.hasFeature));
  const pendingOnline = usePendingOnlineOrderCount(items.some((item) => item.badge === 'pendingOnlineOrders'));

  return (
    <nav className="nav-rail" aria-label="Screens">
      {items.map((item) => {
        const badge = item.badge === 'pendingOnlineOrders' ? pendingOnline : 0;
        const current = isNavItemCurrent(item, pathname);
        const Icon = item.icon;
        return (
          <Link
            key={item.path}
            to={item.path}
            className={`nav-rail__item${current ? ' nav-rail__item--current' : ''}`}
            aria-current={current ? 'page' : undefined}
            aria-label={navItemName(item, badge)}
            title={item.longLabel}
          >
            <span className="icon-with-badge">
              <Icon size={22} aria-hidden />
              <CountBadge count={badge} />
            </span>
            <span className="nav-rail__label">{item.shortLabel}</span>
          </Link>
        );
      })}
    </nav>
  );
}
