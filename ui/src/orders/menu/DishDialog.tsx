// The dish's choices before it goes into the cart, or a cart line changed:
// size, modifiers, seat and course, a note, and the weight or open price.
import { useId, useMemo, useState, type FocusEvent, type FormEvent } from 'react';
import { PressedButtons } from '../../components/PressedButtons';
import { useOutletData } from '../../cloud/outlet/outletData';
import { COURSE_NUMBERS, courseLabel } from '../../cloud/records/orderEnums';
import { Dialog } from '../../components/Dialog';
import { formatMoney } from '../../money/format';
import type { ModifierGroup } from '../../money/moneyRecords';
import { linePrice, priceItem } from '../../money/pricing';
import { MAX_LINE_QUANTITY } from '../cart/cartLines';
import { DietaryMark } from './DietaryMark';
import { dishLineFields, cutNote, MAX_SEAT, openPriceStart, parsePrice, parseQuantity, quantityError, type DishChoices } from './dishLineForm';
import { offeredVariants, preselectedModifiers, preselectedVariant } from './dishPreselection';
import { lastChoices } from './lastChoices';
import type { DishDialogProps } from './menuPanelProps';
import { ModifierGroupField } from './ModifierGroupField';
import { dishGroups, isGroupShort, type MenuModifierGroup } from './modifierRules';
import { Stepper } from './Stepper';
import { tileAmount } from './tilePriceText';
import '../../styles/menu.css';

const NO_GROUPS = new Map<string, MenuModifierGroup>();

// The prefilled weight or price is selected, so that what the cashier types replaces it.
function selectTyped(event: FocusEvent<HTMLInputElement>) {
  event.currentTarget.select();
}

export function DishDialog({ dish, context, quantity, line, simple = false, features, onSubmit, onClose }: DishDialogProps) {
  const groupsById = useOutletData((state) => state.index?.modifierGroups) ?? NO_GROUPS;
  const dishModifierGroups = useMemo(
    () => (dish.modifierGroupIds ?? []).map((id) => groupsById.get(id)).filter((group): group is ModifierGroup => !!group),
    [dish, groupsById],
  );
  const groups = useMemo(() => dishGroups(dish, groupsById), [dish, groupsById]);
  const variants = useMemo(() => offeredVariants(dish), [dish]);
  const variantPrices = useMemo(
    () => new Map(variants.map((variant) => [variant.id, priceItem(dish, variant, context).unitPrice])),
    [dish, variants, context],
  );

  const weighed = Boolean(dish.isWeighable);
  const openPriced = Boolean(dish.isOpenPrice);
  const showSeat = !simple && Boolean(features?.seats);
  const showCourse = !simple && Boolean(features?.courses);
  const startQuantity = Math.min(line?.quantity ?? quantity, MAX_LINE_QUANTITY);

  const [start] = useState(() => {
    const last = lastChoices.get(dish.id);
    const lineChoice = line ? { variantId: line.variantId, modifierIds: line.modifierIds } : null;
    return { variantId: preselectedVariant(variants, lineChoice, last), chosen: preselectedModifiers(groups, lineChoice, last) };
  });
  const [variantId, setVariantId] = useState(start.variantId);
  const [chosen, setChosen] = useState(start.chosen);
  const [stepped, setStepped] = useState(Math.max(startQuantity, 1));
  const [weightText, setWeightText] = useState(String(startQuantity));
  const [priceText, setPriceText] = useState(() => openPriceStart(dish, line));
  const [seat, setSeat] = useState(line?.seatNumber ?? 0);
  const [courseNumber, setCourseNumber] = useState(line?.courseNumber ?? 1);
  const [hold, setHold] = useState(line?.hold ?? false);
  const [note, setNote] = useState(line?.notes ?? '');
  const [attempted, setAttempted] = useState(false);
  const ids = { weight: useId(), price: useId(), note: useId(), hold: useId() };

  const lineQuantity = weighed ? parseQuantity(weightText) : stepped;
  const quantityProblem = quantityError(lineQuantity);
  const openPrice = openPriced ? parsePrice(priceText) : null;
  const priceValid = !openPriced || openPrice !== null;
  const modifierIds = groups.flatMap((group) =>
    group.modifiers.filter((modifier) => chosen.get(group.id)?.includes(modifier.id)).map((modifier) => modifier.id),
  );
  const choices: DishChoices = {
    variantId,
    modifierIds,
    quantity: lineQuantity ?? 0,
    seat,
    courseNumber,
    hold,
    note,
    openPrice,
  };
  const fields = dishLineFields(dish, choices, line);
  const amount =
    priceValid && quantityProblem === null
      ? linePrice({ ...fields, key: '', isNc: false }, dish, dishModifierGroups, context).amount
      : null;
  const submitLabel = `${line ? 'Save changes' : 'Add'}${amount === null ? '' : ` · ${formatMoney(amount)}`}`;
  const allergens = (dish.allergens ?? []).filter((name) => name.trim() !== '');

  const submit = (event?: FormEvent) => {
    event?.preventDefault();
    setAttempted(true);
    if (groups.some((group) => isGroupShort(group, chosen.get(group.id) ?? []))) return;
    if (!priceValid || quantityProblem !== null) return;
    lastChoices.remember(dish.id, { v: variantId, m: modifierIds });
    onSubmit(fields);
  };
  const formId = useId();

  return (
    <Dialog
      title={
        <span className="dish-dialog__title">
          <DietaryMark type={dish.dietaryType} size={16} />
          {dish.name}
        </span>
      }
      description={allergens.length > 0 ? `Contains ${allergens.map((name) => name.toLowerCase()).join(', ')}` : undefined}
      onClose={onClose}
      className="dish-dialog"
      footer={
        <>
          {!weighed && (
            <Stepper label="Quantity" value={stepped} min={1} max={MAX_LINE_QUANTITY} onChange={setStepped} className="dish-dialog__quantity" />
          )}
          <button type="submit" form={formId} className="button button--primary dish-dialog__submit" autoFocus={!weighed && !openPriced}>
            {submitLabel}
          </button>
        </>
      }
    >
      <form id={formId} className="dish-dialog__form" noValidate onSubmit={submit}>
        {weighed && (
          <div className="field dish-dialog__row">
            <label className="field__label" htmlFor={ids.weight}>
              Weight / quantity
            </label>
            <input
              id={ids.weight}
              className="field__input"
              type="number"
              inputMode="decimal"
              step="0.001"
              min="0"
              required
              autoFocus
              onFocus={selectTyped}
              aria-invalid={(attempted && quantityProblem !== null) || undefined}
              value={weightText}
              onChange={(event) => setWeightText(event.target.value)}
            />
            {attempted && quantityProblem && (
              <p className="form-error" role="alert">
                {quantityProblem}
              </p>
            )}
          </div>
        )}
        {openPriced && (
          <div className="field dish-dialog__row">
            <label className="field__label" htmlFor={ids.price}>
              Price per unit
            </label>
            <input
              id={ids.price}
              className="field__input"
              type="number"
              inputMode="decimal"
              step="0.01"
              min="0"
              required
              autoFocus={!weighed}
              onFocus={selectTyped}
              aria-invalid={(attempted && !priceValid) || undefined}
              value={priceText}
              onChange={(event) => setPriceText(event.target.value)}
            />
            {attempted && !priceValid && (
              <p className="form-error" role="alert">
                Enter the price
              </p>
            )}
          </div>
        )}
        {variants.length > 0 && (
          <fieldset className="dish-dialog__group">
            <legend>Size</legend>
            <div className="dish-dialog__options">
              {variants.map((variant) => (
                <button
                  key={variant.id}
                  type="button"
                  className="dish-dialog__option"
                  aria-pressed={variant.id === variantId}
                  onClick={() => setVariantId(variant.id)}
                >
                  <span>{variant.name}</span>
                  {!openPriced && <span className="dish-dialog__extra">{tileAmount(variantPrices.get(variant.id) ?? 0)}</span>}
                </button>
              ))}
            </div>
          </fieldset>
        )}
        {groups.map((group) => (
          <ModifierGroupField
            key={group.id}
            group={group}
            chosen={chosen.get(group.id) ?? []}
            attempted={attempted}
            onChange={(next) => setChosen((current) => new Map(current).set(group.id, next))}
          />
        ))}
        {(showSeat || showCourse) && (
          <div className="dish-dialog__serving">
            {showSeat && (
              <Stepper label="Seat" value={seat} min={0} max={MAX_SEAT} onChange={setSeat} format={(n) => (n === 0 ? 'No seat' : String(n))} />
            )}
            {showCourse && (
              <>
                <fieldset className="dish-dialog__course">
                  <legend>Course</legend>
                  <PressedButtons<number>
                    className="segmented"
                    values={COURSE_NUMBERS}
                    current={courseNumber}
                    text={courseLabel}
                    onPress={setCourseNumber}
                  />
                </fieldset>
                <label className="dish-dialog__hold" htmlFor={ids.hold}>
                  <input id={ids.hold} type="checkbox" role="switch" checked={hold} onChange={(event) => setHold(event.target.checked)} />
                  <span>
                    <span className="dish-dialog__hold-title">Hold this course</span>
                    <span className="dish-dialog__hint">The kitchen starts when you fire it</span>
                  </span>
                </label>
              </>
            )}
          </div>
        )}
        <div className="field dish-dialog__row">
          <label className="field__label" htmlFor={ids.note}>
            Kitchen note
          </label>
          <input
            id={ids.note}
            className="field__input"
            placeholder="Less oil, no onion…"
            value={note}
            onChange={(event) => setNote(cutNote(event.target.value))}
          />
        </div>
      </form>
    </Dialog>
  );
}
