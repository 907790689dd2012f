import { describe, expect, it } from 'vitest';
import { liveOrder, table } from './floorFixture';
import { PERMISSION_SETTLE, PERMISSION_TRANSFER, tableActionButtons, tapMarksClean } from './tableActions';

const everyRight = () => true;
const enabled = (buttons: ReturnType<typeof tableActionButtons>) =>
  Object.fromEntries(buttons.map((button) => [button.label, button.enabled]));

describe('the table actions dialog', () => {
  it('offers Settle and Transfer on a billed table but not Split, Merge or Move items', () => {
    const billed = table('T3', { status: 'BILLED', liveOrder: liveOrder({ status: 'BILLED' }) });
    expect(enabled(tableActionButtons(billed, everyRight))).toEqual({
      'View / add items': true,
      Settle: true,
      'Split bill': false,
      Transfer: true,
      Merge: false,
      'Move items to another table': false,
    });
  });

  it.each([
    ['no rights', [], { Settle: false, 'Split bill': true, Transfer: false, Merge: false, 'Move items to another table': false }],
    ['settling only', [PERMISSION_SETTLE], { Settle: true, 'Split bill': true, Transfer: false, Merge: false, 'Move items to another table': false }],
    ['moving only', [PERMISSION_TRANSFER], { Settle: false, 'Split bill': true, Transfer: true, Merge: true, 'Move items to another table': true }],
  ])('on a running table with %s', (_, rights, expected) => {
    const buttons = tableActionButtons(table('T1', { status: 'RUNNING', liveOrder: liveOrder() }), (code) => rights.includes(code));
    expect(enabled(buttons)).toEqual({ 'View / add items': true, ...expected });
  });

  it.each([
    ['a free table', table('T1'), { 'Start order': true }],
    ['a dirty table without an order', table('T1', { status: 'DIRTY' }), { 'Start order': false, 'Mark clean': true }],
  ])('on %s', (_, tile, expected) => {
    expect(enabled(tableActionButtons(tile, everyRight))).toEqual(expected);
  });

  it('lists the dirty table with an order with its order buttons and Mark clean', () => {
    const labels = tableActionButtons(table('T1', { status: 'DIRTY', liveOrder: liveOrder() }), everyRight).map((b) => b.label);
    expect(labels[0]).toBe('View / add items');
    expect(labels.at(-1)).toBe('Mark clean');
  });
});

describe('a tap marks clean', () => {
  it.each([
    [table('T1', { status: 'DIRTY' }), true],
    [table('T1', { status: 'DIRTY', liveOrder: liveOrder() }), false],
    [table('T1', { status: 'VACANT' }), false],
    [table('T1', { status: 'BILLED', liveOrder: liveOrder({ status: 'BILLED' }) }), false],
  ])('%#', (tile, marks) => {
    expect(tapMarksClean(tile)).toBe(marks);
  });
});
