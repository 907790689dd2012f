// The amount of a mode's panel: prefilled, typed over, and checked against the balance.
import { useState } from 'react';
import { amountProblem } from './modeRules';
import { moneyOf, moneyText } from './moneyText';

export function useAmountField(prefill: number, balance: number) {
  const [text, setText] = useState(() => moneyText(prefill));
  const amount = moneyOf(text);
  return { text, setText, amount, problem: amountProblem(amount, balance) };
}
