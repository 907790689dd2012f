// A QR payload as the on-screen symbol draws it: error correction M, as on the
// printer, and a quiet zone of one module.
import { create } from 'qrcode';

export const QR_QUIET_ZONE_MODULES = 1;

export interface QrSymbol {
  size: number; // modules a side, quiet zone included
  path: string; // SVG path of the dark modules, one rectangle per run in a row
}

function darkRuns(data: Uint8Array, modules: number): string {
  let path = '';
  for (let row = 0; row < modules; row++) {
    let column = 0;
    while (column < modules) {
      if (!data[row * modules + column]) {
        column++;
        continue;
      }
      const start = column;
      while (column < modules && data[row * modules + column]) column++;
      const x = start + QR_QUIET_ZONE_MODULES;
      const y = row + QR_QUIET_ZONE_MODULES;
      path += `M${x} ${y}h${column - start}v1h${start - column}z`;
    }
  }
  return path;
}

// null when the payload cannot be a QR code (empty, or more than a symbol holds).
export function qrSymbol(payload: string): QrSymbol | null {
  try {
    const { modules } = create(payload, { errorCorrectionLevel: 'M' });
    return { size: modules.size + 2 * QR_QUIET_ZONE_MODULES, path: darkRuns(modules.data, modules.size) };
  } catch {
    return null;
  }
}
