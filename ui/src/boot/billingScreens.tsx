// The billing screens and the settlement panel as the counter's frame draws
// them, given the signed-in person from the session.
import { useMemo, type ComponentType } from 'react';
import { SettlementPanel } from '../cash/settle/SettlementPanel';
import type { CartDraftsState } from '../orders/cart/cartDraftStore';
import {
  OrderBillingScreen,
  QuickBillingScreen,
  RoomBillingScreen,
  TableBillingScreen,
  type BillingScreenProps,
} from '../orders/editor/BillingScreens';
import type { EditorSession } from '../orders/editor/editorSession';
import { orderLabel } from '../orders/orderLabel';
import { useSession } from '../session/sessionStore';
import { NotificationDrawerHost } from '../shell/NotificationDrawerHost';
import { useShellEnvironment, type ShellSlots } from '../shell/shellEnvironment';

function useEditorSession(): EditorSession {
  const { session } = useShellEnvironment();
  const maxDiscountPct = useSession((state) => state.session?.maxDiscountPct ?? null);
  return useMemo(
    () => ({ hasPermission: session.hasPermission, hasFeature: session.hasFeature, maxDiscountPct }),
    [session, maxDiscountPct],
  );
}

function withSession(Screen: ComponentType<BillingScreenProps>): ComponentType {
  return function BillingRoute() {
    return <Screen session={useEditorSession()} />;
  };
}

export const billingScreens: Readonly<Record<string, ComponentType>> = {
  '/quick': withSession(QuickBillingScreen),
  '/billing/table/:tableId': withSession(TableBillingScreen),
  '/billing/order/:orderId': withSession(OrderBillingScreen),
  '/billing/room/:roomNumber': withSession(RoomBillingScreen),
};

// The settlement window for whoever is signed in.
function SettlementSlot() {
  const { session } = useShellEnvironment();
  return (
    <SettlementPanel
      label={orderLabel}
      hasPermission={session.hasPermission}
      hasFeature={session.hasFeature}
    />
  );
}

export const billingSlots: ShellSlots = {
  settlementDialog: <SettlementSlot />,
  notificationDrawer: <NotificationDrawerHost />,
};

// Carts holding lines not yet sent, for the top bar's connection badge.
export function unsentCartCount(state: Pick<CartDraftsState, 'drafts'>): number {
  return Object.values(state.drafts).filter((draft) => draft.lines.length > 0).length;
}
