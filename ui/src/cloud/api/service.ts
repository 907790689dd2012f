// Buffet sessions and hotel room service.
import type { CloudClient } from '../client';
import type { MealPlan } from '../records/orderEnums';
import type { Order } from '../records/orderRecords';
import { path } from './path';

export interface BuffetPax {
  adultPax: number;
  childPax: number;
  seniorPax: number;
  drinksAddonPax: number;
}

export interface BuffetSession extends BuffetPax {
  id: string;
  buffetPackageId: string;
  packageName: string;
  tableId: string | null;
  hotelRoomNumber: string | null;
  orderId: string;
  startedAt: string;
  complimentaryMealPlanPax?: number;
  refillCount: number;
}

export interface StartBuffetRequest extends BuffetPax {
  buffetPackageId: string;
  tableId: string;
  orderId: string | null; // the table's running order
}

export interface BuffetRefillRequest {
  menuItemId: string;
  quantity: number;
  specialInstructions: string | null;
}

export interface BuffetChange {
  session: BuffetSession;
  order: Order;
}

export function buffetApi(client: () => CloudClient) {
  return {
    listSessions: () => client().get<BuffetSession[]>('/buffet/sessions', { query: { active: true } }),
    startSession: (body: StartBuffetRequest) => client().post<BuffetChange>('/buffet/sessions', body),
    updatePax: (sessionId: string, pax: BuffetPax) =>
      client().patch<BuffetChange>(path`/buffet/sessions/${sessionId}`, pax),
    refill: (sessionId: string, body: BuffetRefillRequest) =>
      client().post<Order>(path`/buffet/sessions/${sessionId}/refill`, body),
    endSession: (sessionId: string) => client().post<void>(path`/buffet/sessions/${sessionId}/end`),
  };
}

export interface CheckedInRoom {
  id: string;
  roomNumber: string;
  guestName: string | null;
  mealPlan?: MealPlan | (string & {}) | null;
  adultCount?: number;
  childCount?: number;
  checkOutDate?: string | null;
  creditLimit: number;
  postedAmount: number;
}

export interface RoomTray {
  id: string;
  orderId: string;
  roomNumber: string;
  status: 'CLEARANCE_DUE' | 'CLEARED' | (string & {}); // others are waiting
  deliveredAt?: string | null;
  minutesSinceDelivery?: number | null;
}

export function hotelApi(client: () => CloudClient) {
  return {
    listRooms: () => client().get<CheckedInRoom[]>('/hotel/rooms', { query: { checkedIn: true } }),
    listTrays: () => client().get<RoomTray[]>('/hotel/ird-trays'),
    markTrayDelivered: (orderId: string) => client().post<RoomTray>('/hotel/ird-trays', { orderId }),
    clearTray: (trayId: string) => client().post<RoomTray>(path`/hotel/ird-trays/${trayId}/clear`),
  };
}
