// The frame around every counter screen once a staff member is signed in.
import { ApprovalDialogHost } from '../cash/approvals/ApprovalDialog';
import { useSettlementRequest } from '../cash/settle/settlementRequest';
import { ScreenErrorBoundary } from '../components/ScreenErrorBoundary';
import { Toaster } from '../components/Toaster';
import { useLiveStatus } from '../cloud/live/live';
import { connectionBanner, connectionState, useNetworkOnline } from './connection';
import { CounterRoutes } from './CounterRoutes';
import { liveApprovalSignals } from './liveApprovalSignals';
import { MenuLoadError, MenuLoadingPlaceholder } from './MenuLoadState';
import { NavRail } from './NavRail';
import { useShellEnvironment } from './shellEnvironment';
import { useShellStore } from './shellStore';
import { TopBar } from './topbar/TopBar';
import { useShellOutlet } from './useShellOutlet';
import '../styles/shell.css';

function FrameBody() {
  const { slots } = useShellEnvironment();
  const outletState = useShellOutlet();
  const connection = connectionState(useNetworkOnline(), useLiveStatus().status);
  const banner = connectionBanner(connection);
  const settlementRequested = useSettlementRequest() !== null;
  const printerSetupOpen = useShellStore((state) => state.printerSetup);

  if (!outletState.ready || !outletState.outlet) {
    return outletState.error ? <MenuLoadError outletState={outletState} /> : <MenuLoadingPlaceholder />;
  }
  return (
    <>
      <TopBar outlet={outletState.outlet} connection={connection} />
      {banner && (
        <div className="connection-banner" role="status">
          {banner}
        </div>
      )}
      <div className="counter-frame__main">
        <NavRail />
        <main className="counter-frame__screen">
          <CounterRoutes hasActiveTable={outletState.outlet.hasActiveTable} />
        </main>
      </div>
      {settlementRequested && slots?.settlementDialog}
      <ApprovalDialogHost live={liveApprovalSignals} />
      {slots?.notificationDrawer}
      {printerSetupOpen && slots?.printerSetupDialog}
    </>
  );
}

export function CounterFrame() {
  const { slots } = useShellEnvironment();
  return (
    <div className="counter-frame">
      {slots?.offlineBanners}
      <ScreenErrorBoundary>
        <FrameBody />
      </ScreenErrorBoundary>
      <Toaster />
    </div>
  );
}
