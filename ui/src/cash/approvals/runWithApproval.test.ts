import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../cloud/apiError';
import type { ApprovalRequest } from './approvalTypes';
import { runWithApproval } from './runWithApproval';

const voidBill: ApprovalRequest = { action: 'VOID_BILL', entityType: 'INVOICE', entityId: 'inv-1', summary: 'Void bill 42: wrong table' };

const approvalRequired = (details?: Record<string, unknown>) =>
  new ApiError({ status: 403, code: 'APPROVAL_REQUIRED', message: 'A manager must approve this', details });
const otherFailure = new ApiError({ status: 409, code: 'CONFLICT', message: 'The table already has an order' });

// Each answer of the action in turn: a value, or an error thrown.
function scriptedAction(...answers: unknown[]) {
  const tokens: (string | undefined)[] = [];
  const action = vi.fn(async (token: string | undefined) => {
    tokens.push(token);
    const answer = answers[tokens.length - 1];
    if (answer instanceof Error) throw answer;
    return answer;
  });
  return { action, tokens };
}

describe('runWithApproval', () => {
  it.each([
    { name: 'allowed at once: no dialog, no token', pre: false, answers: ['done'], granted: ['T1'], result: 'done', tokens: [undefined], asked: [] },
    { name: 'asked first and approved: one call with the token', pre: true, answers: ['done'], granted: ['T1'], result: 'done', tokens: ['T1'], asked: ['VOID_BILL'] },
    { name: 'asked first and not approved: no call', pre: true, answers: [], granted: [null], result: undefined, tokens: [], asked: ['VOID_BILL'] },
    { name: 'the service asks, approved: repeated once with the token', pre: false, answers: [approvalRequired(), 'done'], granted: ['T2'], result: 'done', tokens: [undefined, 'T2'], asked: ['VOID_BILL'] },
    { name: 'the service asks, not approved: nothing', pre: false, answers: [approvalRequired()], granted: [null], result: undefined, tokens: [undefined], asked: ['VOID_BILL'] },
    { name: 'the service names another action', pre: false, answers: [approvalRequired({ action: 'NC_KOT' }), 'done'], granted: ['T3'], result: 'done', tokens: [undefined, 'T3'], asked: ['NC_KOT'] },
    { name: 'an unknown named action keeps the request\'s own', pre: false, answers: [approvalRequired({ action: 'FREE_LUNCH' }), 'done'], granted: ['T4'], result: 'done', tokens: [undefined, 'T4'], asked: ['VOID_BILL'] },
  ])('$name', async ({ pre, answers, granted, result, tokens: expectedTokens, asked }) => {
    const { action, tokens } = scriptedAction(...answers);
    const askedFor: string[] = [];
    const ask = vi.fn(async (request: ApprovalRequest) => {
      askedFor.push(request.action);
      return granted[askedFor.length - 1] ?? null;
    });
    await expect(runWithApproval({ ...voidBill, preApprove: pre }, action, ask)).resolves.toBe(result);
    expect(tokens).toEqual(expectedTokens);
    expect(askedFor).toEqual(asked);
  });

  it('gives other failures to the caller without asking', async () => {
    const { action } = scriptedAction(otherFailure);
    const ask = vi.fn(async () => 'T');
    await expect(runWithApproval(voidBill, action, ask)).rejects.toBe(otherFailure);
    expect(ask).not.toHaveBeenCalled();
  });

  it('does not ask twice: a refusal after approval goes to the caller', async () => {
    const second = approvalRequired();
    const { action, tokens } = scriptedAction(approvalRequired(), second);
    const ask = vi.fn(async () => 'T');
    await expect(runWithApproval(voidBill, action, ask)).rejects.toBe(second);
    expect(tokens).toEqual([undefined, 'T']);
    expect(ask).toHaveBeenCalledTimes(1);
  });

  it('does not ask again when the pre-approved call is refused', async () => {
    const refusal = approvalRequired();
    const { action } = scriptedAction(refusal);
    const ask = vi.fn(async () => 'T');
    await expect(runWithApproval({ ...voidBill, preApprove: true }, action, ask)).rejects.toBe(refusal);
    expect(ask).toHaveBeenCalledTimes(1);
  });
});
