// Whether the component is still on screen, for work that ends after an await.
// Set by the effect itself, so that React's development double mount (mount,
// clean-up, mount) leaves it true.
import { useEffect, useRef, type RefObject } from 'react';

export function useMountedRef(): RefObject<boolean> {
  const mounted = useRef(false);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return mounted;
}
