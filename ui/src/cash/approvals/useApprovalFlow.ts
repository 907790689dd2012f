// The approval dialog's work: checking a manager's PIN or card, sending a
// remote request and checking it whenever there may be news.
import { useCallback, useEffect, useReducer, useRef } from 'react';
import { errorMessage } from '../../cloud/errors';
import { approvalDialogReducer, initialApprovalDialogState, interpretApprovalCheck } from './approvalDialogState';
import type { ManagerVerifyRequest, PinCredential } from '../../cloud/api/auth';
import { cloudApi } from '../../cloud/cloudApi';
import type { ApprovalRequest } from './approvalTypes';
import { useMountedRef } from '../../components/useMountedRef';

// Signals from the live channel that a waiting request may have been decided.
export interface ApprovalLiveSignals {
  onDecided(listener: (approvalId: string) => void): () => void;
  onReconnected(listener: () => void): () => void;
}

interface FlowOptions {
  request: ApprovalRequest;
  live?: ApprovalLiveSignals;
  onApproved: (token: string) => void;
}

function verifyBody(request: ApprovalRequest, credential: PinCredential): ManagerVerifyRequest {
  return {
    ...credential,
    action: request.action,
    ...(request.entityId ? { entityId: request.entityId } : {}),
    ...(request.maxValue !== undefined && request.maxValue !== null ? { maxValue: request.maxValue } : {}),
  };
}

export function useApprovalFlow({ request, live, onApproved }: FlowOptions) {
  const [state, dispatch] = useReducer(approvalDialogReducer, initialApprovalDialogState);
  const latest = useRef({ state, onApproved });
  latest.current = { state, onApproved };
  const mounted = useMountedRef();

  const verify = useCallback(
    async (credential: PinCredential) => {
      if (latest.current.state.busy) return;
      dispatch({ type: 'started' });
      try {
        const { approvalToken } = await cloudApi.auth.managerVerify(verifyBody(request, credential));
        if (mounted.current) latest.current.onApproved(approvalToken);
      } catch (error) {
        if (mounted.current) dispatch({ type: 'verifyFailed', message: errorMessage(error) });
      }
    },
    [request],
  );

  const send = useCallback(async () => {
    if (latest.current.state.busy) return;
    dispatch({ type: 'started' });
    try {
      const approval = await cloudApi.approvals.request({
        action: request.action,
        entityType: request.entityType,
        entityId: request.entityId ?? null,
        summary: request.summary,
        maxValue: request.maxValue ?? null,
      });
      if (mounted.current) dispatch({ type: 'sent', approvalId: approval.id });
    } catch (error) {
      if (mounted.current) dispatch({ type: 'sendFailed', message: errorMessage(error) });
    }
  }, [request]);

  // News that comes while a check runs is looked at by one more check after it.
  const checkAgain = useRef(false);
  const check = useCallback(async () => {
    const { approvalId, remote, busy } = latest.current.state;
    if (!approvalId || remote !== 'waiting') return;
    if (busy) {
      checkAgain.current = true;
      return;
    }
    dispatch({ type: 'started' });
    try {
      let outcome;
      do {
        checkAgain.current = false;
        outcome = interpretApprovalCheck(await cloudApi.approvals.get(approvalId));
        if (!mounted.current) return;
      } while (outcome.kind === 'pending' && checkAgain.current);
      if (outcome.kind === 'approved') latest.current.onApproved(outcome.token);
      else dispatch(outcome.kind === 'pending' ? { type: 'stillPending' } : { type: 'ended', message: outcome.message });
    } catch (error) {
      if (mounted.current) dispatch({ type: 'checkFailed', message: errorMessage(error) });
    }
  }, []);

  useEffect(() => {
    if (!live) return;
    const stopDecided = live.onDecided((approvalId) => {
      if (approvalId === latest.current.state.approvalId) void check();
    });
    const stopReconnected = live.onReconnected(() => void check());
    return () => {
      stopDecided();
      stopReconnected();
    };
  }, [live, check]);

  return { state, dispatch, verify, send, check };
}
