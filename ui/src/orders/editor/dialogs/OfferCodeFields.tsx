// An offer code, typed or tapped from the outlet's offers that have one.
import { OFFER_CODE_MAX_LENGTH, type CodeOffer } from './discountChoice';
import { TextField } from './TextField';

export interface OfferCodeFieldsProps {
  code: string;
  offers: readonly CodeOffer[];
  disabled: boolean;
  onCode(code: string): void;
}

export function OfferCodeFields({ code, offers, disabled, onCode }: OfferCodeFieldsProps) {
  return (
    <>
      <TextField
        label="Offer code"
        className="offer-code__input"
        value={code}
        maxCharacters={OFFER_CODE_MAX_LENGTH}
        autoCapitalize="characters"
        spellCheck={false}
        disabled={disabled}
        note="Offers without a code count by themselves."
        onChange={onCode}
      />
      {offers.length > 0 ? (
        <ul className="offer-codes" aria-label="Offers with a code">
          {offers.map((offer) => (
            <li key={offer.id}>
              <button
                type="button"
                className="offer-codes__offer"
                aria-pressed={code.trim().toUpperCase() === offer.code}
                disabled={disabled}
                onClick={() => onCode(offer.code)}
              >
                <span className="offer-codes__code">{offer.code}</span>
                <span className="offer-codes__text">{offer.text}</span>
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </>
  );
}
