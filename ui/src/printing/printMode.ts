// The outlet's print mode: who carries out the print jobs the cloud service
// routes. Absent counts as "BROWSER".
export const BROWSER_PRINT_MODE = 'BROWSER';

export function printsInBrowser(printMode: string | null | undefined): boolean {
  return !printMode || printMode === BROWSER_PRINT_MODE;
}
