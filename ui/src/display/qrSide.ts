// The side of the QR the display draws, in pixels, from the window's size.
import { useEffect, useState } from 'react';

export function qrSideFor(width: number, height: number): number {
  return Math.round(Math.min(0.36 * width, 0.52 * height));
}

function currentSide(): number {
  return qrSideFor(window.innerWidth, window.innerHeight);
}

export function useQrSide(): number {
  const [side, setSide] = useState(currentSide);
  useEffect(() => {
    const follow = () => setSide(currentSide());
    window.addEventListener('resize', follow);
    follow(); // the window may have changed before this listened
    return () => window.removeEventListener('resize', follow);
  }, []);
  return side;
}
