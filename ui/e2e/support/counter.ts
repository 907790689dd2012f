import { readFileSync } from 'node:fs';
import type { Page, Request } from 'playwright-core';
import { seedFile } from './paths';

export interface DemoStaff {
  name: string;
  pin: string;
  cardId: string | null;
}

interface SeedStaff extends DemoStaff {
  roleId: string;
}

// The demo staff by role name ("Owner", "Manager", "Cashier", "Captain"), as seeded.
export function demoStaff(): Record<string, DemoStaff> {
  const seed = JSON.parse(readFileSync(seedFile, 'utf8')) as { roles: { id: string; name: string }[]; staff: SeedStaff[] };
  const byRole: Record<string, DemoStaff> = {};
  for (const person of seed.staff) {
    const role = seed.roles.find((candidate) => candidate.id === person.roleId);
    if (role) byRole[role.name] = { name: person.name, pin: person.pin, cardId: person.cardId };
  }
  return byRole;
}

export async function pairCounter(page: Page, code: string): Promise<void> {
  await page.getByLabel('Pairing code').fill(code);
  await page.getByRole('button', { name: 'Connect' }).click();
  await page.getByRole('heading', { name: 'Enter your PIN' }).waitFor();
}

// Digits on the physical keyboard, then Enter, as a cashier types them.
export async function typePin(page: Page, pin: string): Promise<void> {
  await page.keyboard.type(pin, { delay: 120 });
  await page.keyboard.press('Enter');
}

// A card reader: far faster than a person, Enter right after the last key.
export async function swipeCard(page: Page, cardId: string): Promise<void> {
  await page.keyboard.type(cardId, { delay: 5 });
  await page.keyboard.press('Enter');
}

// A manager at this counter approves the request on screen: their PIN on the
// dialog's keypad, then "Approve"; the dialog closes with the approval.
export async function approveWithPin(page: Page, action: string, manager: DemoStaff): Promise<void> {
  const dialog = page.getByRole('dialog', { name: action });
  await dialog.waitFor();
  for (const digit of manager.pin) await dialog.getByRole('button', { name: digit, exact: true }).click();
  await dialog.getByRole('button', { name: 'Approve' }).click();
  await dialog.waitFor({ state: 'detached' });
}

export function userMenu(page: Page, staff: DemoStaff) {
  return page.getByRole('button', { name: staff.name, exact: true });
}

export async function signIn(page: Page, staff: DemoStaff): Promise<void> {
  await typePin(page, staff.pin);
  await userMenu(page, staff).waitFor();
}

export async function chooseFromUserMenu(page: Page, staff: DemoStaff, item: string): Promise<void> {
  await userMenu(page, staff).click();
  await page.getByRole('menuitem', { name: item }).click();
}

// Every API call the page makes, as "METHOD /path" under /api/v1.
export function recordApiCalls(page: Page): string[] {
  const calls: string[] = [];
  page.on('request', (request: Request) => {
    const url = new URL(request.url());
    if (url.pathname.startsWith('/api/v1/')) calls.push(`${request.method()} ${url.pathname.slice('/api/v1'.length)}`);
  });
  return calls;
}

// Waits until `calls` holds `call` at an index from `from` on.
export async function waitForCall(calls: string[], call: string, from = 0, timeoutMs = 30_000): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (!calls.slice(from).includes(call)) {
    if (Date.now() > deadline) throw new Error(`no ${call} after call ${from}; saw ${calls.slice(from).join(', ')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
