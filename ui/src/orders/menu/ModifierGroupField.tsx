// One modifier group of the dish dialog: its legend, and a button per modifier.
import { tileAmount } from './tilePriceText';
import { groupLegend, isGroupShort, isModifierBlocked, tapModifier, type DishGroup } from './modifierRules';

export interface ModifierGroupFieldProps {
  group: DishGroup;
  chosen: readonly string[];
  // After a submit attempt a group with too few choices says so in red.
  attempted: boolean;
  onChange(chosen: string[]): void;
}

export function ModifierGroupField({ group, chosen, attempted, onChange }: ModifierGroupFieldProps) {
  const short = attempted && isGroupShort(group, chosen);
  return (
    <fieldset className="dish-dialog__group" aria-invalid={short || undefined}>
      <legend>
        {group.name} <span className={`dish-dialog__legend${short ? ' dish-dialog__legend--short' : ''}`}>{groupLegend(group)}</span>
      </legend>
      <div className="dish-dialog__options">
        {group.modifiers.map((modifier) => {
          const extra = modifier.extraPrice ?? 0;
          return (
            <button
              key={modifier.id}
              type="button"
              className={`dish-dialog__option${modifier.isAllergyWarning ? ' dish-dialog__option--allergy' : ''}`}
              aria-pressed={chosen.includes(modifier.id)}
              disabled={isModifierBlocked(group, chosen, modifier.id)}
              onClick={() => onChange(tapModifier(group, chosen, modifier.id))}
            >
              <span>{modifier.name}</span>
              {extra > 0 && <span className="dish-dialog__extra">+ {tileAmount(extra)}</span>}
            </button>
          );
        })}
      </div>
    </fieldset>
  );
}
