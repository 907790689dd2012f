// What the billing screen hands the menu panel and the dish dialog, and what
// they hand back. The panel only picks; the screen decides what a pick does.
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import type { CartLine } from '../../cloud/records/orderRecords';
import type { PricingContext } from '../../money/moneyRecords';
import type { NewCartLine } from '../cart/cartLines';
import type { ViewportSize } from './useViewportSize';

export interface MenuPanelProps {
  // The order's pricing context; tiles are priced in it.
  context: PricingContext;
  // A tap on a tile, or Enter in the search field; quantity above 0.
  onPick(dish: OutletMenuItem, quantity: number): void;
  // The offline billing screen's form: no seat and no course.
  simple?: boolean;
  // The grid's viewport at a fixed size instead of measured (tests, fixed layouts).
  gridViewport?: ViewportSize;
}

export interface DishFeatures {
  seats: boolean; // SEAT_BILLING
  courses: boolean; // COURSE_FIRING
}

export interface DishDialogProps {
  dish: OutletMenuItem;
  context: PricingContext;
  // The starting quantity of a new line (from "101*2"); a changed line starts from its own.
  quantity: number;
  // The cart line being changed, or none for a new line.
  line?: CartLine | null;
  simple?: boolean;
  // The tenant's seat billing and course firing; both off when not given.
  features?: DishFeatures;
  // The line's fields; `isNc` and `ncReason` of a changed line unchanged.
  onSubmit(fields: NewCartLine): void;
  onClose(): void;
}
