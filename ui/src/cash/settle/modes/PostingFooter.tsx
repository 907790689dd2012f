// The foot of a panel that puts the payment on an account or a room: the
// amount, why it cannot go there, and the button.
import { MoneyField } from './PanelFields';
import { TakeButton } from './TakeButton';
import type { useAmountField } from './useAmountField';

export interface PostingFooterProps {
  field: ReturnType<typeof useAmountField>;
  refusal: string | null;
  buttonText: string;
  ready: boolean;
  settling: boolean;
  onTake(): void;
}

export function PostingFooter({ field, refusal, buttonText, ready, settling, onTake }: PostingFooterProps) {
  return (
    <>
      <MoneyField label="Amount" value={field.text} onChange={field.setText} problem={field.problem} onEnter={onTake} />
      {refusal && (
        <p className="form-error" role="alert">
          {refusal}
        </p>
      )}
      <TakeButton text={buttonText} disabled={!ready} busy={settling} onTake={onTake} />
    </>
  );
}
