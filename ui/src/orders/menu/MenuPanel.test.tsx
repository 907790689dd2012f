// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setToastSink } from '../../cloud/notifier';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { startCloudStandIn, type CloudStandIn } from '../../cloud/testing/cloudStandIn';
import { holdOutletData } from '../../cloud/testing/outletFixture';
import { Dialog } from '../../components/Dialog';
import { useShortcuts } from '../../components/shortcuts';
import { renderStrict } from '../../components/testing/renderStrict';
import { clearToasts, showToast, useToastStore } from '../../components/toasts';
import { MenuPanel } from './MenuPanel';
import { MENU_VIEW_KEY } from './menuViewSetting';
import { MENU_OUTLET_ID, menuContext, menuOutletData } from './menuTestOutlet';

// Three list tiles to a row: (500 + 8) / (136 + 8).
const VIEWPORT = { width: 500, height: 400 };

let cloud: CloudStandIn | undefined;

beforeEach(() => {
  window.localStorage.clear();
  setToastSink(showToast);
});

afterEach(async () => {
  cleanup();
  clearToasts();
  await cloud?.close();
  cloud = undefined;
});

function Screen({ onPick, onBack, dialog }: { onPick: () => void; onBack?: () => void; dialog?: boolean }) {
  useShortcuts({ Escape: onBack });
  return (
    <>
      <MenuPanel context={menuContext} onPick={onPick} gridViewport={VIEWPORT} />
      {dialog && <Dialog title="Discount" onClose={() => {}} />}
    </>
  );
}

async function openPanel(data: OutletData = menuOutletData(), options: { dialog?: boolean } = {}) {
  await holdOutletData(MENU_OUTLET_ID, { data });
  const onPick = vi.fn();
  const onBack = vi.fn();
  const view = renderStrict(<Screen onPick={onPick} onBack={onBack} dialog={options.dialog} />);
  const field = screen.getByRole('combobox', { name: 'Shortcode or item name', hidden: true }) as HTMLInputElement;
  return { onPick, onBack, field, view };
}

const grid = () => screen.getByRole('grid', { name: 'Dishes' });
const tiles = () => within(grid()).getAllByRole('button');
const highlighted = () => tiles().filter((tile) => tile.dataset.highlighted);
const toastTitles = () => useToastStore.getState().toasts.map((toast) => [toast.level, toast.title]);
const picked = (onPick: ReturnType<typeof vi.fn>) => onPick.mock.calls.map(([dish, quantity]) => [dish.id, quantity]);

const nameOf = (tile: HTMLElement) => tile.getAttribute('aria-label')!.split(', ')[0];

function type(field: HTMLInputElement, text: string) {
  fireEvent.change(field, { target: { value: text } });
}

describe('quick entry with Enter', () => {
  it.each([
    { input: '101*2', dish: 'paneer-tikka', quantity: 2 },
    { input: '102', dish: 'kadhai-paneer', quantity: 1 },
    { input: 'kadhai*3', dish: 'kadhai-paneer', quantity: 3 }, // by name, before any result is on screen
  ])('"$input" before the results catch up picks $quantity of $dish and clears the field', async ({ input, dish, quantity }) => {
    const { onPick, field } = await openPanel();
    type(field, input);
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(picked(onPick)).toEqual([[dish, quantity]]);
    expect(field.value).toBe('');
  });

  it('"101 * 1.5" is a search with a quantity: once dish 101 shows first, Enter picks 1.5 of it', async () => {
    const { onPick, field } = await openPanel();
    type(field, '101 * 1.5');
    await waitFor(() => expect(tiles().map(nameOf)).toEqual(['Paneer Tikka']));
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(picked(onPick)).toEqual([['paneer-tikka', 1.5]]);
  });

  it('once the results show, the arrows move the highlight by a tile and by a row, and Enter picks it', async () => {
    const { onPick, field } = await openPanel();
    type(field, 'a');
    await waitFor(() => expect(highlighted()).toHaveLength(1));
    const shown = tiles();
    expect(highlighted()[0]).toBe(shown[0]);
    fireEvent.keyDown(field, { key: 'ArrowLeft' }); // the first already: the key stays with the text cursor
    fireEvent.keyDown(field, { key: 'ArrowRight' });
    expect(highlighted()[0]).toBe(shown[1]);
    fireEvent.keyDown(field, { key: 'ArrowDown' });
    expect(highlighted()[0]).toBe(shown[4]);
    fireEvent.keyDown(field, { key: 'ArrowDown' }); // clamped to the last result
    expect(highlighted()[0]).toBe(shown[shown.length - 1]);
    type(field, 'a*2'); // a new keystroke: back on the first
    await waitFor(() => expect(highlighted()[0]).toBe(tiles()[0]));
    fireEvent.keyDown(field, { key: 'ArrowDown' });
    const fourth = nameOf(tiles()[3]!);
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(onPick.mock.calls.map(([dish, quantity]) => [dish.name, quantity])).toEqual([[fourth, 2]]);
  });

  it('no match: the empty state, a warning on Enter, and Clear search', async () => {
    const { onPick, field } = await openPanel();
    type(field, 'zzz');
    await screen.findByText('No matching item');
    screen.getByText('Check the spelling or type the shortcode.');
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(onPick).not.toHaveBeenCalled();
    expect(toastTitles()).toEqual([['warning', 'No item matches “zzz”']]);
    expect(field.value).toBe('zzz');
    fireEvent.click(screen.getByText('Clear search', { selector: 'button' }));
    expect(field.value).toBe('');
    expect(tiles().length).toBeGreaterThan(0);
  });

  it('an out-of-stock dish warns and adds nothing, by code and by tap', async () => {
    const { onPick, field } = await openPanel();
    type(field, '104');
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(field.value).toBe('');
    const lassi = screen.getByRole('button', { name: 'Sweet Lassi, ₹90' });
    expect(document.getElementById(lassi.getAttribute('aria-describedby')!)?.textContent).toBe('OUT OF STOCK');
    fireEvent.click(lassi);
    expect(onPick).not.toHaveBeenCalled();
    expect(toastTitles()).toEqual([['warning', 'Sweet Lassi is out of stock']]);
  });
});

describe('the field\'s keys', () => {
  it('Escape clears a non-empty field and goes no further; on an empty field it is the screen\'s', async () => {
    const { onBack, field } = await openPanel();
    type(field, 'pan');
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(field.value).toBe('');
    expect(onBack).not.toHaveBeenCalled();
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(onBack).toHaveBeenCalledTimes(1);
  });

  it('F1 puts the cursor in the field with its text selected', async () => {
    const { field } = await openPanel();
    type(field, 'paneer');
    field.blur();
    fireEvent.keyDown(document.body, { key: 'F1' });
    expect(document.activeElement).toBe(field);
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, 6]);
  });

  it('F1 does nothing while a dialog is open', async () => {
    const { field } = await openPanel(menuOutletData(), { dialog: true });
    fireEvent.keyDown(document.body, { key: 'F1' });
    expect(document.activeElement).not.toBe(field);
  });

  it('names the highlighted dish to assistive technology: the grid it controls, the tile as its active descendant', async () => {
    const { field } = await openPanel();
    const active = () => document.getElementById(field.getAttribute('aria-activedescendant') ?? '');
    const cellOf = (tile: HTMLElement) => tile.closest<HTMLElement>('[role="gridcell"]');
    expect(field.getAttribute('aria-controls')).toBe(grid().id);
    expect([field.getAttribute('aria-expanded'), field.hasAttribute('aria-activedescendant')]).toEqual(['false', false]);

    type(field, 'a');
    await waitFor(() => expect(highlighted()).toHaveLength(1));
    expect(field.getAttribute('aria-expanded')).toBe('true');
    expect(active()).toBe(cellOf(tiles()[0]!));
    for (const [key, shown] of [['ArrowRight', 1], ['ArrowDown', 4], ['ArrowUp', 1], ['ArrowLeft', 0]] as const) {
      fireEvent.keyDown(field, { key });
      expect(active()).toBe(cellOf(tiles()[shown]!));
      expect(active()!.getAttribute('aria-selected')).toBe('true');
    }
    const ids = within(grid()).getAllByRole('gridcell').map((cell) => cell.id);
    expect(new Set(ids).size).toBe(ids.length);
    // A dish's tile keeps its id when the results change around it.
    const tikka = cellOf(screen.getByRole('button', { name: 'Paneer Tikka, ₹220' }))!.id;
    type(field, 'tikka');
    await waitFor(() => expect(tiles().map(nameOf)).toEqual(['Paneer Tikka']));
    expect(field.getAttribute('aria-activedescendant')).toBe(tikka);

    fireEvent.keyDown(field, { key: 'Escape' });
    expect([field.getAttribute('aria-expanded'), field.hasAttribute('aria-activedescendant')]).toEqual(['false', false]);
  });

  it('shows the F1 hint on an empty field and the clear button on a typed one', async () => {
    const { field } = await openPanel();
    screen.getByText('F1');
    type(field, '10');
    expect(screen.queryByText('F1')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Clear search' }));
    expect(field.value).toBe('');
    screen.getByText('F1');
  });
});

describe('categories and tiles', () => {
  const category = (name: RegExp) => screen.getByRole('button', { name });

  it('lists "All items" and the categories with dishes, with counts; choosing one clears the search', async () => {
    const { field, onPick } = await openPanel();
    const column = screen.getByRole('navigation', { name: 'Categories' });
    expect(within(column).getAllByRole('button').map((button) => button.textContent)).toEqual([
      'All items7',
      'Starters4',
      'Mains3',
    ]);
    expect(category(/^All items/).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(category(/^Mains/));
    expect(tiles().map(nameOf)).toEqual(['Kadhai Paneer', 'Veg Biryani', 'Sweet Lassi']);
    type(field, 'tikka');
    // While a search is typed no category is current.
    expect(within(column).getAllByRole('button').filter((button) => button.getAttribute('aria-pressed') === 'true')).toEqual([]);
    await waitFor(() => expect(tiles().map(nameOf)).toEqual(['Paneer Tikka']));
    fireEvent.click(category(/^Starters/));
    expect(field.value).toBe('');
    expect(tiles().map(nameOf)).toEqual(['Paneer Tikka', 'Market Fish', 'Kaju Katli', 'Fries']);
    // A tap on a tile of a category adds one.
    fireEvent.click(tiles()[0]!);
    expect(picked(onPick)).toEqual([['paneer-tikka', 1]]);
  });

  it('names each tile by its dish and price', async () => {
    await openPanel();
    expect(tiles().map((tile) => tile.getAttribute('aria-label'))).toEqual([
      'Paneer Tikka, ₹220',
      'Kadhai Paneer, ₹260',
      'Veg Biryani, from ₹120',
      'Sweet Lassi, ₹90',
      'Market Fish, open price',
      'Kaju Katli, ₹1,200',
      'Fries, ₹99.50',
    ]);
  });

  it('strikes the price without the happy-hour discount through', async () => {
    const context = {
      ...menuContext,
      schedules: [{ id: 'happy', isActive: true, startTime: '12:00', endTime: '16:00', daysOfWeek: [3], discountPct: 10, appliesTo: null }],
    };
    await holdOutletData(MENU_OUTLET_ID, { data: menuOutletData() });
    renderStrict(<MenuPanel context={context} onPick={() => {}} gridViewport={VIEWPORT} />);
    const tikka = screen.getByRole('button', { name: 'Paneer Tikka, ₹198' });
    expect(tikka.querySelector('s')?.textContent).toBe('₹220');
  });

  it('opens on the list without dish photos, on the photos with one, and keeps the choice', async () => {
    const { view } = await openPanel();
    const views = screen.getByRole('group', { name: 'Menu view' });
    expect(within(views).getByRole('button', { name: 'List' }).getAttribute('aria-pressed')).toBe('true');
    expect(tiles()[0]!.className).toContain('dish-tile--list');
    view.unmount();

    const withPhoto = menuOutletData();
    withPhoto.items[1] = { ...withPhoto.items[1]!, imageUrl: '/api/v1/uploads/files/kadhai.jpg' };
    await openPanel(withPhoto);
    const photos = screen.getByRole('button', { name: 'Photos' });
    expect(photos.getAttribute('aria-pressed')).toBe('true');
    expect(photos.title).toBe('Big tiles with dish photos');
    expect(screen.getByRole('button', { name: 'Kadhai Paneer, ₹260' }).querySelector('img')?.getAttribute('src')).toMatch(
      /\/api\/v1\/uploads\/files\/kadhai\.jpg\?w=320$/,
    );
    // A photo that does not load leaves the name's first letter showing, as a dish without one has.
    const kadhai = screen.getByRole('button', { name: 'Kadhai Paneer, ₹260' });
    fireEvent.error(kadhai.querySelector('img')!);
    expect(kadhai.querySelector('img')!.hidden).toBe(true);
    expect(kadhai.querySelector('.dish-tile__letter')?.textContent).toBe('K');
    expect(screen.getByRole('button', { name: 'Paneer Tikka, ₹220' }).querySelector('.dish-tile__letter')?.textContent).toBe('P');

    fireEvent.click(screen.getByRole('button', { name: 'List' }));
    expect(window.localStorage.getItem(MENU_VIEW_KEY)).toBe('list');
    cleanup();
    await openPanel(withPhoto);
    expect(screen.getByRole('button', { name: 'List' }).getAttribute('aria-pressed')).toBe('true');
  });
});

describe('an empty menu', () => {
  it('says so, and Refresh menu loads the outlet data again', async () => {
    const full = menuOutletData();
    cloud = await startCloudStandIn({ 'GET /bootstrap': { body: full } });
    await openPanel(menuOutletData({ items: [] }));
    screen.getByText('No dishes here yet');
    screen.getByText('Dishes are added in Admin → Menu. Then press Refresh menu and they show here.');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Refresh menu' })));
    await waitFor(() => expect(toastTitles()).toEqual([['success', 'Menu refreshed']]));
    expect(cloud.requests.map((call) => `${call.method} ${call.path}`)).toEqual(['GET /bootstrap']);
    expect(tiles()).toHaveLength(7);
  });

  it('a failed refresh says why and never that the menu was refreshed', async () => {
    cloud = await startCloudStandIn({
      'GET /bootstrap': { status: 503, body: { error: { code: 'UNAVAILABLE', message: 'The menu service is down' } } },
    });
    await openPanel(menuOutletData({ items: [] }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Refresh menu' })));
    await waitFor(() => expect(toastTitles()).toEqual([['error', 'The menu service is down']]));
  });
});
