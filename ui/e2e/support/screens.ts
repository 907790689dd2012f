// What every screen the suite visits goes through: WCAG AA checks by axe in
// both themes at the smallest counter size, the layout checks at each
// counter size, and a screenshot per size for people to look at.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import AxeBuilder from '@axe-core/playwright';
import type { Page } from 'playwright-core';
import { screensDir } from './paths';

export interface ScreenSize {
  width: number;
  height: number;
}

// The screens counters really have.
export const COUNTER_SIZES: readonly ScreenSize[] = [
  { width: 1024, height: 768 },
  { width: 1280, height: 800 },
  { width: 1366, height: 768 },
  { width: 1920, height: 1080 },
];
export const SMALLEST_SIZE = COUNTER_SIZES[0]!;

export type Theme = 'light' | 'dark';

export async function useTheme(page: Page, theme: Theme): Promise<void> {
  await page.evaluate((dark) => document.documentElement.classList.toggle('dark', dark), theme === 'dark');
}

async function currentTheme(page: Page): Promise<Theme> {
  return (await page.evaluate(() => document.documentElement.classList.contains('dark'))) ? 'dark' : 'light';
}

// Waits two frames, so that the layout after a change of size or theme is drawn.
export async function settle(page: Page): Promise<void> {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Every WCAG 2.1 A and AA rule, contrast included; each violation named with
// the elements it was found on.
export async function axeViolations(page: Page): Promise<string[]> {
  const results = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
  return results.violations.map(
    (violation) => `${violation.id}: ${violation.help} — ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
  );
}

// What does not fit: the page scrolling either way, and any text of the top
// bar, or of each element matched by `oneLine`, that wraps onto a second line
// or sticks out of it.
export async function layoutFaults(page: Page, oneLine: readonly string[] = []): Promise<string[]> {
  return page.evaluate((selectors) => {
    const faults: string[] = [];
    const root = document.scrollingElement ?? document.documentElement;
    if (root.scrollHeight > window.innerHeight) faults.push(`scrolls down by ${root.scrollHeight - window.innerHeight} px`);
    if (root.scrollWidth > window.innerWidth) faults.push(`scrolls sideways by ${root.scrollWidth - window.innerWidth} px`);
    const boxes: [Element, string][] = [];
    const bar = document.querySelector('.top-bar');
    if (bar) boxes.push([bar, 'the top bar']);
    for (const selector of selectors) {
      const found = [...document.querySelectorAll(selector)];
      if (found.length === 0) faults.push(`no ${selector} on screen`);
      boxes.push(...found.map((element): [Element, string] => [element, `"${element.textContent?.trim()}"`]));
    }
    for (const [element, name] of boxes) {
      const box = element.getBoundingClientRect();
      if (element.scrollWidth > element.clientWidth) faults.push(`${name} spills sideways`);
      const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = node.textContent?.trim();
        if (!text) continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        const lines = new Set([...range.getClientRects()].filter((rect) => rect.width > 0).map((rect) => Math.round(rect.top)));
        const shown = range.getBoundingClientRect();
        if (shown.width === 0) continue; // a form not drawn at this size
        if (lines.size > 1) faults.push(`"${text}" wraps in ${name}`);
        const outside = shown.top < box.top || shown.bottom > box.bottom || shown.left < box.left || shown.right > box.right;
        if (outside) faults.push(`"${text}" sticks out of ${name}`);
      }
    }
    return faults;
  }, oneLine);
}

// What shows outside the element `within` although it belongs inside it (a
// badge positioned against the page, a pill pushed past the edge); what a
// scroll area hides does not count.
export async function spillsOutOf(page: Page, within: string): Promise<string[]> {
  return page.evaluate((selector) => {
    const container = document.querySelector(selector);
    if (!container) return [`no ${selector} on screen`];
    const box = container.getBoundingClientRect();
    const faults: string[] = [];
    for (const element of container.querySelectorAll('*')) {
      const rect = element.getBoundingClientRect();
      if (rect.width === 0 || rect.height === 0) continue;
      const outside = rect.left < box.left - 1 || rect.right > box.right + 1 || rect.top < box.top - 1 || rect.bottom > box.bottom + 1;
      if (!outside) continue;
      const x = Math.min(Math.max(rect.left + rect.width / 2, 0), window.innerWidth - 1);
      const y = Math.min(Math.max(rect.top + rect.height / 2, 0), window.innerHeight - 1);
      const shown = document.elementFromPoint(x, y);
      if (shown && (element === shown || element.contains(shown))) {
        faults.push(`"${element.textContent?.trim() || element.tagName.toLowerCase()}" shows outside ${selector}`);
      }
    }
    return faults;
  }, within);
}

export interface VisitOptions {
  // An element whose contents must stay inside it at every size.
  contained?: string;
  // Elements whose texts must each stay on one line, inside them.
  oneLine?: readonly string[];
}

// Checks and photographs the screen shown now; leaves the page at the
// smallest size in the theme it had.
export async function visitScreen(
  page: Page,
  name: string,
  { contained, oneLine }: VisitOptions = {},
): Promise<{ violations: string[]; faults: string[] }> {
  const theme = await currentTheme(page);
  const violations: string[] = [];
  const faults: string[] = [];
  mkdirSync(screensDir, { recursive: true });
  for (const size of COUNTER_SIZES) {
    await page.setViewportSize(size);
    await settle(page);
    const found = [...(await layoutFaults(page, oneLine)), ...(contained ? await spillsOutOf(page, contained) : [])];
    faults.push(...found.map((fault) => `${size.width}×${size.height}: ${fault}`));
    await page.screenshot({ path: join(screensDir, `${name}-${size.width}x${size.height}-${theme}.png`) });
  }
  await page.setViewportSize(SMALLEST_SIZE);
  for (const checked of ['light', 'dark'] as const) {
    await useTheme(page, checked);
    await settle(page);
    violations.push(...(await axeViolations(page)).map((violation) => `${checked}: ${violation}`));
    if (checked !== theme) {
      await page.screenshot({ path: join(screensDir, `${name}-${SMALLEST_SIZE.width}x${SMALLEST_SIZE.height}-${checked}.png`) });
    }
  }
  await useTheme(page, theme);
  await settle(page);
  return { violations, faults };
}
