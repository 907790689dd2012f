// The order panel's open dialog, if any.
import type { EditorDialogsProps } from './editorDialogTypes';

export function EditorDialogs(props: EditorDialogsProps) {
  void props; // interface only: the real panel lands with its own branch
  return null;
}
