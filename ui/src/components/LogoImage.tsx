// An uploaded picture that may fail to load (a removed file, no network):
// the fallback is drawn instead of a broken image.
import { useState, type ReactNode } from 'react';

export function LogoImage({ src, className, fallback }: { src: string | null; className: string; fallback: ReactNode }) {
  const [failedSrc, setFailedSrc] = useState<string | null>(null);
  if (!src || failedSrc === src) return <>{fallback}</>;
  return <img className={className} src={src} alt="" onError={() => setFailedSrc(src)} />;
}
