// Performance marks of adding a dish, read by the benchmarks: the Enter in the
// dish search and the totals panel painted after it. Only the latest of each
// is kept, so a day at the counter collects nothing.
export const DISH_ENTERED_MARK = 'pantrova:dish-entered';
export const TOTALS_PAINTED_MARK = 'pantrova:totals-painted';

function markLatest(name: string, startTime?: number): void {
  performance.clearMarks(name);
  performance.mark(name, startTime === undefined ? undefined : { startTime });
}

// eventTime: the key event's timeStamp, so that time spent waiting for the
// handler counts too.
export function markDishEntered(eventTime: number): void {
  markLatest(DISH_ENTERED_MARK, eventTime);
}

let afterPaint: MessageChannel | null = null;

// A message posted from the frame callback arrives once that frame is painted.
export function markTotalsPainted(): void {
  if (typeof requestAnimationFrame !== 'function' || typeof MessageChannel !== 'function') return;
  if (!afterPaint) {
    afterPaint = new MessageChannel();
    afterPaint.port1.onmessage = () => markLatest(TOTALS_PAINTED_MARK);
  }
  const channel = afterPaint;
  requestAnimationFrame(() => channel.port2.postMessage(null));
}
