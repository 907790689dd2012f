// The counter as a signed-in staff member sees it: routing, the data cache
// and the frame around the screens, given what the session provides.
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { BrowserRouter } from 'react-router';
import { queryClient as sharedQueryClient } from '../cloud/cache';
import { CounterFrame } from './CounterFrame';
import { ShellEnvironmentContext, type ShellEnvironment } from './shellEnvironment';
import '../styles/shell.css';

export interface CounterShellProps {
  environment: ShellEnvironment;
  // The counter's one data cache unless a test brings its own.
  queryClient?: QueryClient;
}

export function CounterShell({ environment, queryClient = sharedQueryClient }: CounterShellProps) {
  return (
    <QueryClientProvider client={queryClient}>
      <ShellEnvironmentContext.Provider value={environment}>
        <BrowserRouter>
          <CounterFrame />
        </BrowserRouter>
      </ShellEnvironmentContext.Provider>
    </QueryClientProvider>
  );
}
