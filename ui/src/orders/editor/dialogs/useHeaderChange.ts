// A header change asked of the screen (customer, discount): one at a time,
// and the dialog closes once the screen has made it. A failure the screen has
// already reported keeps the dialog open for another try.
import { useBusyAction } from '../../../components/useBusyAction';
import type { HeaderChange } from './editorDialogTypes';

export function useHeaderChange(changeHeader: (change: HeaderChange) => Promise<void>, onClose: () => void) {
  return useBusyAction(async (decide: () => HeaderChange | Promise<HeaderChange>) => {
    try {
      await changeHeader(await decide());
    } catch {
      return;
    }
    onClose();
  });
}
