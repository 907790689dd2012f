// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Approval, ApprovalState } from '../../cloud/api/approvals';
import { startCloudStandIn, STAND_IN_ACCESS_TOKEN, type CloudStandIn } from '../../cloud/testing/cloudStandIn';
import { ApprovalDialogHost } from './ApprovalDialog';
import { askForApproval, cancelApprovalDialog } from './approvalDialogStore';
import type { ApprovalRequest } from './approvalTypes';
import type { ApprovalLiveSignals } from './useApprovalFlow';
import { renderStrict } from '../../components/testing/renderStrict';

const openDrawer: ApprovalRequest = {
  action: 'OPEN_DRAWER',
  entityType: 'CASH_DRAWER',
  summary: 'Open the cash drawer without a sale',
  preApprove: true,
};

const pending: Approval = { id: 'ap-7', action: 'OPEN_DRAWER', status: 'PENDING', summary: openDrawer.summary };

let cloud: CloudStandIn;

// The manager PIN is 9999 (any card works); request ap-7 stays pending.
async function startCloud() {
  cloud = await startCloudStandIn({
    'POST /auth/manager-verify': ({ body }) => {
      const { pin, rfidUid } = body as { pin?: string; rfidUid?: string };
      return pin === '9999' || rfidUid
        ? { body: { approvalToken: 'tok-on-the-spot' } }
        : { status: 401, body: { error: { code: 'UNAUTHORIZED', message: 'That PIN is not a manager PIN' } } };
    },
    'POST /approvals': { body: pending },
    'GET /approvals/ap-7': { body: { approval: pending } },
  });
}

// Checks of ap-7 answer these in turn, then stay pending.
function answerChecks(...checks: ApprovalState[]) {
  cloud.answer({ 'GET /approvals/ap-7': () => ({ body: checks.shift() ?? { approval: pending } }) });
}

const sent = (path: string) => cloud.requests.filter((request) => request.path === path);

function liveDouble() {
  const decided = new Set<(id: string) => void>();
  const reconnected = new Set<() => void>();
  const live: ApprovalLiveSignals = {
    onDecided: (listener) => (decided.add(listener), () => decided.delete(listener)),
    onReconnected: (listener) => (reconnected.add(listener), () => reconnected.delete(listener)),
  };
  return {
    live,
    decide: (id: string) => act(async () => decided.forEach((listener) => listener(id))),
    reconnect: () => act(async () => reconnected.forEach((listener) => listener())),
  };
}

async function open(request: ApprovalRequest, live?: ApprovalLiveSignals) {
  renderStrict(<ApprovalDialogHost live={live} />);
  let answer!: Promise<string | null>;
  await act(async () => {
    answer = askForApproval(request);
  });
  // Wrapped: an async function returning the promise itself would wait for the decision.
  return { answer };
}

const click = (button: string | HTMLElement) =>
  act(async () => fireEvent.click(typeof button === 'string' ? screen.getByRole('button', { name: button }) : button));
const typePin = (pin: string) => act(async () => [...pin].forEach((key) => fireEvent.keyDown(window, { key })));
// The line keeps its room while empty.
const errorLine = () => screen.queryByRole('alert')?.textContent || null;

beforeEach(() => startCloud());

afterEach(async () => {
  cancelApprovalDialog();
  cleanup();
  await cloud.close();
});

describe('approval dialog', () => {
  it('is titled by the action and approves with a manager PIN', async () => {
    const { answer } = await open({ ...openDrawer, entityId: 'drawer-1', maxValue: 500 });
    expect(screen.getByRole('dialog', { name: 'Open cash drawer' })).toBeTruthy();
    expect(screen.getByText('Open the cash drawer without a sale')).toBeTruthy();
    expect(screen.getByText('A manager can also tap their card')).toBeTruthy();

    await typePin('999');
    expect(screen.getByRole('button', { name: 'Approve' }).hasAttribute('disabled')).toBe(true);
    await typePin('9');
    await click('Approve');
    await expect(answer).resolves.toBe('tok-on-the-spot');
    expect(sent('/auth/manager-verify')).toEqual([
      {
        method: 'POST',
        path: '/auth/manager-verify',
        body: { pin: '9999', action: 'OPEN_DRAWER', entityId: 'drawer-1', maxValue: 500 },
        authorization: `Bearer ${STAND_IN_ACCESS_TOKEN}`,
      },
    ]);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('takes a manager card tapped on the reader', async () => {
    const { answer } = await open({ ...openDrawer, entityId: 'drawer-1' });
    // A reader types 20 ms apart, whatever this machine's speed.
    vi.useFakeTimers({ toFake: ['Date'] });
    await act(async () => {
      for (const key of '04A7C2E9') {
        vi.setSystemTime(Date.now() + 20);
        fireEvent.keyDown(window, { key });
      }
      fireEvent.keyDown(window, { key: 'Enter' });
    });
    vi.useRealTimers();
    await expect(answer).resolves.toBe('tok-on-the-spot');
    expect(sent('/auth/manager-verify')[0]?.body).toEqual({ rfidUid: '04A7C2E9', action: 'OPEN_DRAWER', entityId: 'drawer-1' });
  });

  it("clears the PIN and shows the service's words after a wrong PIN; switching clears them", async () => {
    await open(openDrawer);
    await typePin('1234');
    await click('Approve');
    await waitFor(() => expect(errorLine()).toBe('That PIN is not a manager PIN'));
    expect(screen.getByRole('img').getAttribute('aria-label')).toBe('0 of 4 digits entered');
    // Beside the dots it concerns, not at the foot of the dialog.
    const line = screen.getByRole('alert');
    expect(screen.getByRole('img').nextElementSibling).toBe(line);
    await click('Ask remotely');
    expect(errorLine()).toBeNull();
  });

  it('waits for a remote decision and cannot go back to the PIN once sent', async () => {
    answerChecks({ approval: pending }, { approval: { ...pending, status: 'APPROVED' }, approvalToken: 'tok-remote' });
    const { answer } = await open(openDrawer);
    await click('Ask remotely');
    expect(screen.getByText('Managers get this request on their phone, on Admin and on every counter.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Send request' }));
    // Closed from the press on, before the service has answered.
    expect(screen.getByRole('button', { name: 'Manager PIN' }).hasAttribute('disabled')).toBe(true);
    expect(await screen.findByRole('status', { name: 'Waiting for approval' })).toBeTruthy();
    expect(sent('/approvals')[0]?.body).toEqual({
      action: 'OPEN_DRAWER',
      entityType: 'CASH_DRAWER',
      entityId: null,
      summary: openDrawer.summary,
      maxValue: null,
    });
    expect(screen.getByText('Keep this window open. It continues as soon as the request is approved.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Manager PIN' }).hasAttribute('disabled')).toBe(true);

    await click('Check now');
    await waitFor(() => expect(sent('/approvals/ap-7')).toHaveLength(1));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Check now' }).hasAttribute('disabled')).toBe(false));
    expect(screen.getByText('Waiting for a manager…')).toBeTruthy();
    await click('Check now');
    await expect(answer).resolves.toBe('tok-remote');
  });

  it.each([
    { name: 'rejected with a note', check: { ...pending, status: 'REJECTED', decidedByName: 'Meera', decisionNote: 'Not now' }, error: 'Meera rejected this request: Not now' },
    { name: 'rejected without a note', check: { ...pending, status: 'REJECTED', decidedByName: 'Meera' }, error: 'Meera rejected this request.' },
    { name: 'rejected by nobody named', check: { ...pending, status: 'REJECTED' }, error: 'The manager rejected this request.' },
    { name: 'expired', check: { ...pending, status: 'EXPIRED' }, error: 'The request expired. Ask again.' },
    { name: 'approved without a token', check: { ...pending, status: 'APPROVED' }, error: 'The request expired. Ask again.' },
  ])('returns to "Send request" when $name', async ({ check, error }) => {
    answerChecks({ approval: check });
    await open(openDrawer);
    await click('Ask remotely');
    await click('Send request');
    await click(await screen.findByRole('button', { name: 'Check now' }));
    await waitFor(() => expect(errorLine()).toBe(error));
    expect(screen.getByRole('button', { name: 'Send request' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Manager PIN' }).hasAttribute('disabled')).toBe(true);
  });

  it('shows why a request could not be sent or checked, and stays where it was', async () => {
    const offline = { status: 503, body: { error: { code: 'INTERNAL', message: 'Approvals are unavailable right now' } } };
    cloud.answer({ 'POST /approvals': offline });
    await open(openDrawer);
    await click('Ask remotely');
    await click('Send request');
    await waitFor(() => expect(errorLine()).toBe('Approvals are unavailable right now'));
    expect(screen.getByRole('button', { name: 'Manager PIN' }).hasAttribute('disabled')).toBe(false);

    cloud.answer({ 'POST /approvals': { body: pending }, 'GET /approvals/ap-7': { status: 404, body: { error: { code: 'NOT_FOUND', message: 'Request not found' } } } });
    await click('Send request');
    await click(await screen.findByRole('button', { name: 'Check now' }));
    await waitFor(() => expect(errorLine()).toBe('Request not found'));
    expect(screen.getByRole('status', { name: 'Waiting for approval' })).toBeTruthy();
  });

  it('checks when the live channel reports a decision for this request, or reconnects', async () => {
    answerChecks({ approval: pending }, { approval: { ...pending, status: 'APPROVED' }, approvalToken: 'tok-live' });
    const { live, decide, reconnect } = liveDouble();
    const { answer } = await open(openDrawer, live);
    await click('Ask remotely');
    await click('Send request');
    await screen.findByRole('status', { name: 'Waiting for approval' });
    await decide('some-other-request');
    expect(sent('/approvals/ap-7')).toHaveLength(0);
    await decide('ap-7');
    await waitFor(() => expect(screen.getByRole('button', { name: 'Check now' }).hasAttribute('disabled')).toBe(false));
    expect(sent('/approvals/ap-7')).toHaveLength(1);
    await reconnect();
    await expect(answer).resolves.toBe('tok-live');
  });

  it('checks once more when the decision is reported while a check is under way', async () => {
    answerChecks({ approval: pending }, { approval: { ...pending, status: 'APPROVED' }, approvalToken: 'tok-late' });
    const signals = liveDouble();
    const { answer } = await open(openDrawer, signals.live);
    await click('Ask remotely');
    await click('Send request');
    fireEvent.click(await screen.findByRole('button', { name: 'Check now' }));
    await signals.decide('ap-7'); // the first check has not been answered yet
    await expect(answer).resolves.toBe('tok-late');
    expect(sent('/approvals/ap-7')).toHaveLength(2);
  });

  it('counts as not approved when closed, replaced by a new request, or the screen locks', async () => {
    const { answer: closed } = await open(openDrawer);
    await click('Close');
    await expect(closed).resolves.toBeNull();

    let replaced!: Promise<string | null>;
    let replacement!: Promise<string | null>;
    await act(async () => {
      replaced = askForApproval(openDrawer);
      replacement = askForApproval({ ...openDrawer, action: 'VOID_BILL', summary: 'Void bill 42: test' });
    });
    await expect(replaced).resolves.toBeNull();
    expect(screen.getByRole('dialog', { name: 'Void bill' })).toBeTruthy();
    await act(async () => cancelApprovalDialog());
    await expect(replacement).resolves.toBeNull();
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
