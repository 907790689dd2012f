// By Items: each unbilled item moved to a person's bill by its letter.
import type { OrderItem } from '../../../cloud/records/orderRecords';
import { formatMoney, formatQuantity } from '../../../money/format';
import { GROUP_LETTERS, groupSumsText, type GroupLetter, type ItemGroups as Groups } from './splitRules';

export interface ItemGroupsProps {
  items: readonly OrderItem[];
  groups: Groups;
  onMove(itemId: string, letter: GroupLetter): void;
}

export function ItemGroups({ items, groups, onMove }: ItemGroupsProps) {
  return (
    <div className="item-groups">
      <p className="field__hint">Tap a letter to move an item to that person's bill.</p>
      <ul className="item-groups__list">
        {items.map((item) => (
          <li key={item.id} className="item-groups__item">
            <span className="item-groups__name">
              {formatQuantity(item.quantity)}× {item.itemNameSnapshot}
            </span>
            <span className="item-groups__total">{formatMoney(item.lineTotal)}</span>
            <span className="item-groups__letters" role="group" aria-label={`Bill for ${item.itemNameSnapshot}`}>
              {GROUP_LETTERS.map((letter) => (
                <button
                  key={letter}
                  type="button"
                  className="item-groups__letter"
                  aria-pressed={(groups[item.id] ?? 'A') === letter}
                  onClick={() => onMove(item.id, letter)}
                >
                  {letter}
                </button>
              ))}
            </span>
          </li>
        ))}
      </ul>
      <p className="item-groups__sums">{groupSumsText(items, groups)}</p>
    </div>
  );
}
