// A manager connects the counter's bill printer from the top bar, in Chromium
// against a real pantrova-cloud seeded with the demo outlet (it prints
// through the outlet's print agent, so the printers menu offers the set-up);
// the open dialog checked by axe in both themes at every counter size.
import { describe, expect, it } from 'vitest';
import { demoStaff, pairCounter, signIn, waitForCall } from './support/counter';
import { visitScreen } from './support/screens';
import { counterSuite } from './support/suite';

const manager = demoStaff().Manager!;
const { cloud, counter, calls } = counterSuite();

describe('printer set-up', () => {
  it('adds a network printer, sends its test page and shows it among the printers', async () => {
    const { page } = counter();
    await pairCounter(page, await cloud.pairCode());
    await signIn(page, manager);

    const printers = page.getByRole('button', { name: /printer|Printers/ });
    await printers.click();
    await page.getByRole('button', { name: 'Add a printer' }).click();
    const dialog = page.getByRole('dialog', { name: 'Choose your printer' });
    await dialog.waitFor();
    // In a plain browser only a network printer can be chosen.
    expect(await dialog.getByRole('radio', { name: 'On this computer (USB)' }).count()).toBe(0);

    const address = dialog.getByLabel('IP address of the printer');
    await address.fill('192.168.1');
    expect(await dialog.getByRole('button', { name: 'Use this printer' }).isDisabled()).toBe(true);
    await address.fill('192.168.1.77');
    await dialog.getByRole('radio', { name: '58 mm (2 inch)' }).check();
    expect(await visitScreen(page, 'printer-setup')).toEqual({ violations: [], faults: [] });

    const from = calls().length;
    const created = page.waitForResponse((response) => response.url().endsWith('/api/v1/printers') && response.request().method() === 'POST');
    await dialog.getByRole('button', { name: 'Use this printer' }).click();
    const saved = (await (await created).json()) as { id: string; name: string; ipAddress: string; paperWidthMm: number; connectionType: string };
    expect([saved.name, saved.connectionType, saved.ipAddress, saved.paperWidthMm]).toEqual(['Bill printer', 'LAN_TCP', '192.168.1.77', 58]);

    const done = page.getByRole('dialog', { name: 'Printer connected' });
    await done.waitFor();
    await page.getByText('Bill printer is connected').waitFor();
    await waitForCall(calls(), `POST /printers/${saved.id}/test`, from);
    await waitForCall(calls(), 'GET /bootstrap', from);
    expect(await visitScreen(page, 'printer-setup-connected')).toEqual({ violations: [], faults: [] });

    await done.getByRole('button', { name: 'Done' }).click();
    await done.waitFor({ state: 'detached' });
    await printers.click();
    const list = page.getByRole('dialog', { name: 'Printers' });
    await expect.poll(() => list.getByText('Bill printer', { exact: true }).count()).toBeGreaterThan(0);
  });
});
