// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../cloud/apiError';
import { shellTests } from './testing/shellFixture';

const { shell, cloud } = shellTests();

const screenHeading = () => screen.getByRole('main').querySelector('h1')?.textContent;
const railNames = () => screen.getAllByRole('link').map((link) => link.getAttribute('aria-label'));

describe('counter routes', () => {
  it.each([
    { name: 'an unknown path with an active table', path: '/nowhere', activeTable: true, lands: '/floor' },
    { name: 'an unknown path without one', path: '/nowhere', activeTable: false, lands: '/quick' },
    { name: 'the buffet without its feature', path: '/buffet', activeTable: false, lands: '/quick' },
    { name: 'room service without hotel features', path: '/billing/room/204', activeTable: true, lands: '/floor' },
  ])('$name lands on $lands', async ({ path, activeTable, lands }) => {
    await shell({ path, outlet: { hasActiveTable: activeTable } });
    await waitFor(() => expect(window.location.pathname).toBe(lands));
  });

  it('an outlet with only TOKEN_TV shows "Online" in the rail and opens the online orders', async () => {
    await shell({ path: '/online', features: ['TOKEN_TV'] });
    expect(railNames()).toContain('Online Orders');
    expect(screenHeading()).toBe('Online Orders');
  });

  it('lists the rail in order, with the flagged screens only when switched on', async () => {
    await shell({ features: ['HOTEL_PMS', 'BUFFET_MODE'] });
    expect(railNames()).toEqual([
      'Floor Map',
      'Quick Bill (Takeaway / Delivery)',
      'Running Orders',
      'Bills of today: find, reprint, fix a payment mode',
      'Hotel / Room Service',
      'Buffet',
      'Cashier Shift & Expenses',
      'Day-End / Night Audit',
    ]);
  });

  it('marks Floor current on a table order and counts pending online orders', async () => {
    await shell({
      path: '/billing/table/t-4',
      features: ['AGGREGATORS'],
      cloud: {
        'GET /orders/online': {
          body: [
            { id: 'o1', acceptanceStatus: 'PENDING' },
            { id: 'o2', acceptanceStatus: 'ACCEPTED' },
            { id: 'o3', acceptanceStatus: 'PENDING' },
          ],
        },
      },
    });
    expect(screen.getByRole('link', { name: 'Floor Map' }).getAttribute('aria-current')).toBe('page');
    expect(await screen.findByRole('link', { name: 'Online Orders, 2 new' })).toBeTruthy();
    expect(screen.getByRole('link', { name: 'Running Orders' }).getAttribute('aria-current')).toBeNull();
  });
});

describe('counter frame', () => {
  it('contains a screen that throws; the rail still works and a new route clears the panel', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const Broken = () => {
      throw new Error('floor snapshot is missing');
    };
    await shell({ screens: { '/floor': Broken } });
    expect(screen.getByRole('alert').textContent).toContain('This screen hit an unexpected error.');
    expect(screen.getByText('floor snapshot is missing')).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByRole('link', { name: 'Running Orders' })));
    expect(screenHeading()).toBe('Running Orders');
    expect(screen.queryByText('This screen hit an unexpected error.')).toBeNull();
    log.mockRestore();
  });

  it('shows a grey placeholder until the menu is ready', async () => {
    await shell({ menu: 'loading' });
    expect(screen.getByRole('status', { name: 'Loading the menu' })).toBeTruthy();
    expect(screen.queryByRole('navigation')).toBeNull();
  });

  it('without any copy of the menu, shows why and reloads on "Try again"', async () => {
    await shell({
      menu: { error: new ApiError({ status: 0, code: 'NETWORK_ERROR', message: 'Cannot reach the server. Check your connection.' }) },
    });
    expect(screen.getByRole('heading', { name: 'The menu could not be loaded' })).toBeTruthy();
    expect(screen.getByText('Cannot reach the server. Check your connection.')).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Try again' })));
    // The forced reload asks for the whole outlet data, and the counter draws.
    expect(await screen.findByRole('navigation', { name: 'Screens' })).toBeTruthy();
    const bootstrap = cloud().requests.filter((request) => request.path === '/bootstrap');
    expect(bootstrap).toHaveLength(1);
  });

  it.each([
    { name: 'reconnecting', status: 'reconnecting' as const, online: true, chip: 'Reconnecting', banner: 'Reconnecting to the server… Live updates are paused.' },
    { name: 'the first attempt', status: 'connecting' as const, online: true, chip: 'Connecting', banner: null },
    { name: 'open', status: 'open' as const, online: true, chip: 'Online', banner: null },
    {
      name: 'no network',
      status: 'open' as const,
      online: false,
      chip: 'Offline',
      banner: 'You are offline. Keep adding items: unsent carts are saved on this computer and can be sent when the connection is back.',
    },
  ])('connection: $name', async ({ status, online, chip, banner }) => {
    const onLine = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
    await shell({ liveStatus: status, unsentCarts: 2 });
    const chipElement = screen.getByText((_, element) => element?.classList.contains('connection-chip') ?? false);
    expect(chipElement.textContent).toBe(`${chip} · 2 unsent`);
    expect(chipElement.getAttribute('title')).toBe('2 cart(s) not sent to the kitchen yet');
    const bannerElement = document.querySelector('.connection-banner');
    expect(bannerElement?.textContent ?? null).toBe(banner);
    onLine.mockRestore();
  });
});
