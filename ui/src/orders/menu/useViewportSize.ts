// The size of the grid's scrolling box, followed as the window or the panel
// resizes. A fixed size (tests, a layout of known size) skips the measuring.
import { useLayoutEffect, useState, type RefObject } from 'react';

export interface ViewportSize {
  width: number;
  height: number;
}

export function useViewportSize(ref: RefObject<HTMLElement | null>, fixed?: ViewportSize): ViewportSize {
  const [measured, setMeasured] = useState<ViewportSize>({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const element = ref.current;
    if (fixed || !element) return;
    const measure = () =>
      setMeasured((last) =>
        last.width === element.clientWidth && last.height === element.clientHeight
          ? last
          : { width: element.clientWidth, height: element.clientHeight },
      );
    measure();
    if (typeof ResizeObserver === 'undefined') {
      window.addEventListener('resize', measure);
      return () => window.removeEventListener('resize', measure);
    }
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref, fixed]);
  return fixed ?? measured;
}
