// @vitest-environment jsdom
import { screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { PAIRED_DEVICE_KEY } from './pairedDevice';
import { normalisePairingCode } from './pairing';
import { sessionStore } from './sessionStore';
import { callsTo, drawCounter, sessionTests } from '../boot/testing/counterFixture';

sessionTests();

const pairAnswer = {
  deviceToken: 'fresh-device-token',
  terminal: { id: 'term-9', name: 'Bar Counter' },
  outlet: { id: 'outlet-mg-road', outletName: 'MG Road' },
  tenantName: 'Saffron Table',
};

describe('pairing code', () => {
  it.each([
    ['ab-12 cd', 'AB12CD'],
    ['a b c', 'ABC'],
    ['abcdefgh', 'ABCDEF'],
    ['ñ@1·2', '12'],
  ])('%s is kept as %s', (typed, kept) => {
    expect(normalisePairingCode(typed)).toBe(kept);
  });
});

describe('pairing screen', () => {
  it('pairs with the typed code and a blank name as "Counter POS", keeping the token sealed', async () => {
    await drawCounter({ paired: false, routes: { 'POST /auth/devices/pair': { status: 201, body: pairAnswer } } });
    const connect = await screen.findByRole('button', { name: 'Connect' });
    await userEvent.type(screen.getByLabelText('Pairing code'), 'ab-12 c');
    expect(connect).toHaveProperty('disabled', true);
    await userEvent.type(screen.getByLabelText('Pairing code'), 'd');
    expect(screen.getByLabelText('Pairing code')).toHaveProperty('value', 'AB12CD');
    await userEvent.clear(screen.getByLabelText('Name of this computer'));
    await userEvent.type(screen.getByLabelText('Name of this computer'), '   ');
    await userEvent.click(connect);

    await screen.findByRole('heading', { name: 'Enter your PIN' });
    expect(callsTo('POST /auth/devices/pair')[0]!.body).toEqual({
      code: 'AB12CD',
      deviceName: 'Counter POS',
      platform: 'web',
      appVersion: '1.0.5',
    });
    const stored = localStorage.getItem(PAIRED_DEVICE_KEY) ?? '';
    expect(stored).toContain('Bar Counter');
    expect(stored).not.toContain('fresh-device-token');
    expect(sessionStore.getState().device?.deviceToken).toBe('fresh-device-token');
  });

  it('shows a refused code under the field and lets the cashier try again', async () => {
    await drawCounter({
      paired: false,
      routes: {
        'POST /auth/devices/pair': {
          status: 400,
          body: { error: { code: 'PAIRING_CODE_INVALID', message: 'This pairing code has expired.' } },
        },
      },
    });
    await userEvent.type(await screen.findByLabelText('Pairing code'), 'XY12Z9');
    await userEvent.click(screen.getByRole('button', { name: 'Connect' }));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('This pairing code has expired.'));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Connect' })).toHaveProperty('disabled', false));
    expect(localStorage.getItem(PAIRED_DEVICE_KEY)).toBeNull();
  });
});
