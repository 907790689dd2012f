// The six table states the cloud service sets, with what the floor shows for
// each: label, hint and colours in both themes. The counter never works a
// state out itself.
export type TableStatus = 'VACANT' | 'SEATED' | 'RUNNING' | 'FOOD_DELAYED' | 'BILLED' | 'DIRTY';

export interface StatusColours {
  background: string;
  border: string;
  text: string;
}

export interface StatusStyle {
  label: string;
  hint: string;
  light: StatusColours;
  dark: StatusColours;
  // The tile draws a red halo that asks for attention.
  pulse: boolean;
}

const colours = (background: string, border: string, text: string): StatusColours => ({ background, border, text });

export const STATUS_PALETTE: Readonly<Record<TableStatus, StatusStyle>> = {
  VACANT: {
    label: 'Vacant',
    hint: 'Tap to start an order',
    light: colours('#F1F5F9', '#CBD5E1', '#334155'),
    dark: colours('#1E293B', '#475569', '#CBD5E1'),
    pulse: false,
  },
  SEATED: {
    label: 'Seated',
    hint: 'Guests seated, no KOT yet',
    light: colours('#EFF6FF', '#93C5FD', '#1E3A8A'),
    dark: colours('#172554', '#60A5FA', '#DBEAFE'),
    pulse: false,
  },
  RUNNING: {
    label: 'Running',
    hint: 'KOT fired',
    light: colours('#DBEAFE', '#2563EB', '#1E3A8A'),
    dark: colours('#1E3A8A', '#3B82F6', '#DBEAFE'),
    pulse: false,
  },
  FOOD_DELAYED: {
    label: 'Delayed',
    hint: 'KOT past SLA',
    light: colours('#FEE2E2', '#DC2626', '#7F1D1D'),
    dark: colours('#450A0A', '#EF4444', '#FEE2E2'),
    pulse: true,
  },
  BILLED: {
    label: 'Billed',
    hint: 'Bill printed, awaiting payment',
    light: colours('#FEF3C7', '#D97706', '#78350F'),
    dark: colours('#451A03', '#F59E0B', '#FEF3C7'),
    pulse: false,
  },
  DIRTY: {
    label: 'Paid · Clear',
    hint: 'Settled — tap to mark clean',
    light: colours('#DCFCE7', '#16A34A', '#14532D'),
    dark: colours('#052E16', '#22C55E', '#DCFCE7'),
    pulse: false,
  },
};

// The legend leaves out SEATED: it looks nearly like RUNNING and explains itself.
export const LEGEND_STATUSES: readonly TableStatus[] = ['VACANT', 'RUNNING', 'FOOD_DELAYED', 'BILLED', 'DIRTY'];

// A status a newer service sends is drawn as a free table rather than break the plan.
export function statusStyle(status: string): StatusStyle {
  return STATUS_PALETTE[status as TableStatus] ?? STATUS_PALETTE.VACANT;
}

// The colours as custom properties for a tile's or chip's inline style; the
// stylesheet picks the light or dark set by the page's theme.
export function statusColourVars(status: string): Record<string, string> {
  const { light, dark } = statusStyle(status);
  return {
    '--status-bg': light.background,
    '--status-border': light.border,
    '--status-text': light.text,
    '--status-bg-dark': dark.background,
    '--status-border-dark': dark.border,
    '--status-text-dark': dark.text,
  };
}
