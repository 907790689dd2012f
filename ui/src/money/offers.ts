// Which offers apply to an order's lines and by how much, computed by the engine.
import { callEngine } from './engine';
import type { OffersInput, OffersResult } from './offerRecords';

export function evaluateOffers(input: OffersInput): OffersResult {
  return callEngine<OffersResult>('evaluate-offers', input);
}
