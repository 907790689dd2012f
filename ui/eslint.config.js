// Lint of the counter UI: TypeScript's recommended rules and the folders'
// layering. The shared layers sit below every screen; a screen folder reaches
// another one only through that folder's public module; boot composes them all.
import js from '@eslint/js';
import importPlugin from 'eslint-plugin-import';
import tseslint from 'typescript-eslint';

const SCREENS = ['shell', 'session', 'orders', 'floor', 'cash', 'boot', 'update', 'hub', 'offline', 'display'];
const SHARED = ['cloud', 'time', 'money', 'printing', 'bridge', 'components'];
// The composition root: it draws the screens, so it may import any of them.
const COMPOSITION_ROOT = 'boot';

// What a screen folder offers the others, relative to that folder.
const PUBLIC_MODULES = {
  // The manager's approval that any screen may ask for, the payment window's
  // request, and the inbox drawer the shell opens.
  cash: ['./approvals', './settle', './inbox'],
  // The persisted carts (the floor reads a table's unsent lines).
  orders: ['./cart'],
  // The table move dialogs the order editor opens from its order menu.
  floor: ['./move'],
  // The whole counter drawn against a cloud stand-in, for the screens' tests.
  boot: ['./testing'],
  // The cart, payment and brand publishing of the customer display.
  display: ['./publisher'],
};

const src = (folder) => `./src/${folder}`;

const sharedZones = SHARED.flatMap((layer) =>
  SCREENS.map((screen) => ({
    target: src(layer),
    from: src(screen),
    message: `${layer}/ sits below the screens and must not import ${screen}/.`,
  })),
);

const screenZones = SCREENS.filter((screen) => screen !== COMPOSITION_ROOT).flatMap((screen) =>
  SCREENS.filter((other) => other !== screen).map((other) => ({
    target: src(screen),
    from: src(other),
    except: PUBLIC_MODULES[other] ?? [],
    message: PUBLIC_MODULES[other]
      ? `${screen}/ may use ${other}/ only through ${PUBLIC_MODULES[other].map((m) => `${other}/${m.slice(2)}`).join(', ')}.`
      : `${screen}/ must not import ${other}/: move the shared piece below the screens or let boot compose them.`,
  })),
);

// Components draw; talking to the cloud is the screens' part.
const componentZones = [
  { target: src('components'), from: src('cloud'), message: 'components/ must not import cloud/: pass the data in.' },
];

export default tseslint.config(
  { ignores: ['dist/**', 'node_modules/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { import: importPlugin },
    settings: {
      'import/resolver': { node: { extensions: ['.ts', '.tsx', '.d.ts', '.js'] } },
    },
    rules: {
      'import/no-restricted-paths': ['error', { basePath: import.meta.dirname, zones: [...sharedZones, ...screenZones, ...componentZones] }],
    },
  },
);
