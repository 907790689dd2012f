// The user interface's start: theme, view, title, then the chosen view
// mounted into #root behind the splash.
import { lazy, StrictMode, Suspense } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { BootFailure } from './BootFailure';
import type { HostGlobals } from '../bridge/host';
import { defaultViewSources, loadView, splashFloorMs, type ViewSources } from './loadView';
import { Splash } from '../components/Splash';
import { applyStoredTheme } from '../components/theme';
import { chooseView, documentTitleFor } from './view';

export const MISSING_ROOT_MESSAGE = 'Root element #root is missing from index.html';

export interface BootOptions {
  doc?: Document;
  location?: Pick<Location, 'pathname' | 'search'>;
  sources?: ViewSources;
  host?: HostGlobals;
}

export function bootApp({
  doc = document,
  location = window.location,
  sources = defaultViewSources,
  host,
}: BootOptions = {}): Root {
  applyStoredTheme(doc.documentElement);
  const view = chooseView(location);
  doc.title = documentTitleFor(view);

  const container = doc.getElementById('root');
  if (!container) throw new Error(MISSING_ROOT_MESSAGE);

  // Loading starts now, so the splash floor counts from boot.
  const viewCode = loadView(view, sources, splashFloorMs(host));
  // A failure may arrive before React first asks for the code; BootFailure shows it then.
  viewCode.catch(() => {});
  const View = lazy(() => viewCode);
  const root = createRoot(container);
  root.render(
    <StrictMode>
      <BootFailure>
        <Suspense fallback={<Splash />}>
          <View />
        </Suspense>
      </BootFailure>
    </StrictMode>,
  );
  return root;
}
