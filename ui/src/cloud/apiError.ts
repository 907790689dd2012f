// The one error that cloud calls raise, and how a failed HTTP answer becomes one.

export const NETWORK_ERROR_MESSAGE = 'Cannot reach the server. Check your connection.';
export const TIMEOUT_MESSAGE = 'The server took too long to respond';
export const SESSION_EXPIRED_MESSAGE = 'Session expired';

// Codes the counter produces itself, then the service's codes it acts on.
// Any other code from the service is carried as it came and shown by message.
export type ApiErrorCode =
  | 'NETWORK_ERROR'
  | 'TIMEOUT'
  | 'UNAUTHORIZED'
  | 'FORBIDDEN'
  | 'NOT_FOUND'
  | 'INTERNAL'
  | 'VALIDATION_FAILED'
  | 'STALE_VERSION'
  | 'CONFLICT'
  | 'RATE_LIMITED'
  | 'DEVICE_NOT_PAIRED'
  | 'APPROVAL_REQUIRED'
  | (string & {});

export type ApiErrorDetails = Record<string, unknown>;

export interface ApiErrorFields {
  status: number;
  code: ApiErrorCode;
  message: string;
  details?: ApiErrorDetails | null;
  requestId?: string | null;
}

export class ApiError extends Error {
  override readonly name = 'ApiError';
  readonly status: number;
  readonly code: ApiErrorCode;
  readonly details: ApiErrorDetails | null;
  readonly requestId: string | null;

  constructor(fields: ApiErrorFields) {
    super(fields.message);
    this.status = fields.status;
    this.code = fields.code;
    this.details = fields.details ?? null;
    this.requestId = fields.requestId ?? null;
  }
}

export function isApiError(error: unknown): error is ApiError {
  return error instanceof ApiError;
}

function codeForStatus(status: number): ApiErrorCode {
  if (status === 401) return 'UNAUTHORIZED';
  if (status === 403) return 'FORBIDDEN';
  if (status === 404) return 'NOT_FOUND';
  return 'INTERNAL';
}

function asRecord(value: unknown): Record<string, unknown> | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;
}

function nonEmptyText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

// `body` is the parsed JSON of the failed answer, or undefined when it was not JSON.
export function apiErrorFromResponse(status: number, body: unknown): ApiError {
  const envelope = asRecord(asRecord(body)?.error);
  return new ApiError({
    status,
    code: nonEmptyText(envelope?.code) ?? codeForStatus(status),
    message: nonEmptyText(envelope?.message) ?? `Request failed (${status})`,
    details: asRecord(envelope?.details),
    requestId: nonEmptyText(envelope?.requestId),
  });
}

export function networkError(timedOut: boolean): ApiError {
  return timedOut
    ? new ApiError({ status: 0, code: 'TIMEOUT', message: TIMEOUT_MESSAGE })
    : new ApiError({ status: 0, code: 'NETWORK_ERROR', message: NETWORK_ERROR_MESSAGE });
}
