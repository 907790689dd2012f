// The routed screens of the counter, each contained by the error panel.
import { Navigate, Route, Routes, useLocation } from 'react-router';
import { ScreenErrorBoundary } from '../components/ScreenErrorBoundary';
import { gateIsOpen } from '../cloud/records/featureFlags';
import { COUNTER_ROUTES, fallbackPath, type CounterRoute } from './routeTable';
import { ScreenPlaceholder } from './ScreenPlaceholder';
import { useShellEnvironment } from './shellEnvironment';

function RoutedScreen({ route }: { route: CounterRoute }) {
  const { screens } = useShellEnvironment();
  const { pathname } = useLocation();
  const Screen = screens?.[route.path];
  return (
    <ScreenErrorBoundary resetKey={pathname}>
      {Screen ? <Screen /> : <ScreenPlaceholder screen={route.screen} />}
    </ScreenErrorBoundary>
  );
}

export function CounterRoutes({ hasActiveTable }: { hasActiveTable: boolean }) {
  const { session } = useShellEnvironment();
  const routes = COUNTER_ROUTES.filter((route) => gateIsOpen(route.features, session.hasFeature));
  return (
    <Routes>
      {routes.map((route) => (
        <Route key={route.path} path={route.path} element={<RoutedScreen route={route} />} />
      ))}
      <Route path="*" element={<Navigate to={fallbackPath(hasActiveTable)} replace />} />
    </Routes>
  );
}
