// Typed calls of the host's raw print commands.
import { invokeHost, type HostGlobals } from './host';

export const DEFAULT_PRINT_TIMEOUT_MS = 5000;

export interface RawTcpPrint {
  host: string;
  port: number;
  dataBase64: string;
  timeoutMs?: number;
}

export interface RawOsPrint {
  printerName: string;
  dataBase64: string;
}

export interface OsPrinter {
  name: string;
  isDefault: boolean;
}

export function printRawTcp(
  { host, port, dataBase64, timeoutMs = DEFAULT_PRINT_TIMEOUT_MS }: RawTcpPrint,
  scope?: HostGlobals,
): Promise<void> {
  return invokeHost<void>('print_raw_tcp', { host, port, dataBase64, timeoutMs }, scope);
}

export function printRawOs({ printerName, dataBase64 }: RawOsPrint, scope?: HostGlobals): Promise<void> {
  return invokeHost<void>('print_raw_os', { printerName, dataBase64 }, scope);
}

export function listOsPrinters(scope?: HostGlobals): Promise<OsPrinter[]> {
  return invokeHost<OsPrinter[]>('list_os_printers', {}, scope);
}
