// The foot of an order dialog that is a form: a side action on the left
// ("Remove", "Remove item"), when there is one, and the main one on the right,
// busy while it runs.
export interface FormAction {
  label: string;
  onClick(): void;
  disabled?: boolean;
}

export interface FormActionsProps {
  busy: boolean;
  aside?: FormAction | null;
  primary: FormAction;
}

export function FormActions({ busy, aside, primary }: FormActionsProps) {
  return (
    <>
      {aside ? (
        <button type="button" className="button button--quiet editor-dialog__aside" disabled={busy || aside.disabled} onClick={aside.onClick}>
          {aside.label}
        </button>
      ) : null}
      <button
        type="button"
        className="button button--primary"
        disabled={busy || primary.disabled}
        aria-busy={busy}
        onClick={primary.onClick}
      >
        {primary.label}
      </button>
    </>
  );
}
