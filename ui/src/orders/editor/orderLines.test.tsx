// @vitest-environment jsdom
// The order panel's lines as assistive technology reads them: the tapped cart
// line is the current one, and every line's food mark is an image with its name.
import { cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { buildMenuIndex } from '../../cloud/outlet/menuIndex';
import { plainCartLine } from '../cart/cartLines';
import { CartList } from './CartList';
import { dishes, orderItem, outletData } from './dialogs/dialogFixtures';
import { SentItems } from './SentItems';

const index = buildMenuIndex(outletData('AGENT', { items: [{ ...dishes.dal, dietaryType: 'VEG' }, { ...dishes.naan, dietaryType: 'NON_VEG' }] }));
const line = (key: string, menuItemId: string) => ({ ...plainCartLine(menuItemId, 1), key, isNc: false });
const ignore = () => {};

describe('the order panel’s lines', () => {
  afterEach(cleanup);

  it('tell the tapped cart line as the current one and name each food mark', () => {
    render(
      <CartList
        lines={[
          { line: line('a', 'dish-dal'), amount: 120 },
          { line: line('b', 'dish-naan'), amount: 40 },
        ]}
        index={index}
        courseFiring={false}
        selectedKey="b"
        onSelect={ignore}
        onQuantity={ignore}
        onRemove={ignore}
        onOpen={ignore}
      />,
    );
    const current = screen.getByRole('listitem', { current: true });
    expect(within(current).getByRole('button', { name: 'Butter Naan' })).toBeTruthy();
    expect(screen.getAllByRole('listitem', { current: false })).toHaveLength(1);
    expect(screen.getAllByRole('img')).toEqual([screen.getByRole('img', { name: 'Veg' }), screen.getByRole('img', { name: 'Non-Veg' })]);
  });

  it('name the food mark of a sent item', () => {
    render(
      <SentItems
        items={[orderItem('i1', { dietaryType: 'VEG' })]}
        index={index}
        courseFiring={false}
        readOnly={false}
        onCancel={ignore}
        onEdit={ignore}
        onFire={ignore}
      />,
    );
    expect(screen.getByRole('img', { name: 'Veg' })).toBeTruthy();
  });

  it('list a combo dish’s parts as the menu holds them, sent or in the cart', () => {
    const thali = {
      ...dishes.dal,
      id: 'dish-thali',
      name: 'Veg Thali',
      isCombo: true,
      comboItems: [
        { menuItemId: 'dish-naan', quantity: 2 },
        { menuItemId: 'dish-dal', variantId: 'var-half', quantity: 1 },
      ],
    };
    const withThali = buildMenuIndex(
      outletData('AGENT', {
        items: [{ ...dishes.dal, variants: [{ id: 'var-half', name: 'Half', isActive: true }] }, dishes.naan, thali],
      }),
    );
    render(
      <>
        <SentItems
          items={[orderItem('i1', { menuItemId: 'dish-thali', itemNameSnapshot: 'Veg Thali' })]}
          index={withThali}
          courseFiring={false}
          readOnly={false}
          onCancel={ignore}
          onEdit={ignore}
          onFire={ignore}
        />
        <CartList
          lines={[{ line: line('a', 'dish-thali'), amount: 250 }]}
          index={withThali}
          courseFiring={false}
          selectedKey={null}
          onSelect={ignore}
          onQuantity={ignore}
          onRemove={ignore}
          onOpen={ignore}
        />
      </>,
    );
    expect(screen.getAllByText('Includes: 2 x Butter Naan · Dal Makhani (Half)')).toHaveLength(2);
  });
});
