// What the page's tests share: the site served on a free loopback port, Debian's Chromium
// driven headless by playwright-core (its own user profile in a temporary folder), and the
// screen read back from the page's xterm.js terminal.

import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../../scripts/serve-site.mjs';

export const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const require = createRequire(join(repo, 'web', 'package.json'));
const { chromium } = require('playwright-core');

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not this one */ }
  }
  throw new Error('Chromium is not on PATH: run scripts/deps web');
}

export async function startSite(folder = join(repo, 'build-web', 'site')) {
  return serveSite(folder);
}

// A browser on a profile of its own; `profile` keeps one across launches (a restart).
export async function launch({ profile, args = [] } = {}) {
  const folder = profile || mkdtempSync(join(tmpdir(), 'lottosuite-web-'));
  const context = await chromium.launchPersistentContext(folder, {
    executablePath: chromiumPath(), headless: true,
    args: ['--autoplay-policy=no-user-gesture-required', ...args],
  });
  context.profileFolder = folder;
  context.removeProfile = () => rmSync(folder, { recursive: true, force: true });
  return context;
}

// The terminal's lines, history first, each without trailing blanks; trailing empty lines off.
export async function terminalLines(page) {
  return page.evaluate(() => {
    const { buffer } = window.lottosuite.terminal;
    const active = buffer.active;
    const lines = [];
    for (let i = 0; i < active.length; i += 1) {
      lines.push(active.getLine(i).translateToString(true).replace(/\s+$/, ''));
    }
    while (lines.length && lines[lines.length - 1] === '') lines.pop();
    return lines;
  });
}

// Waits until the screen (the terminal's visible 25 rows, or with `history` its scrollback
// too) shows `text`.
export async function waitForText(page, text, { history = false, timeout = 60000 } = {}) {
  await page.waitForFunction(([wanted, all]) => {
    const term = window.lottosuite && window.lottosuite.terminal;
    if (!term) return false;
    const active = term.buffer.active;
    for (let row = all ? 0 : active.baseY; row < active.baseY + term.rows; row += 1) {
      const line = active.getLine(row);
      if (line && line.translateToString(true).includes(wanted)) return true;
    }
    return false;
  }, [text, history], { timeout, polling: 20 });
}

// Waits until the program waits for a key as long as it takes (a key typed before could be
// thrown away as type-ahead).
export async function waitForKeyWait(page, timeout = 60000) {
  await page.waitForFunction(() => window.lottosuite.waitingForKey, null, { timeout, polling: 10 });
}

export async function waitForStatus(page, timeout = 60000) {
  await page.waitForFunction(() => window.lottosuite && window.lottosuite.status !== undefined,
    null, { timeout, polling: 20 });
  return page.evaluate(() => window.lottosuite.status);
}

// The program of `name` started by a key, as a user would (unless `start` is false).
export async function openProgram(context, url, name, { start = true } = {}) {
  const page = await context.newPage();
  await page.goto(`${url}index.html?program=${name}`);
  await page.waitForSelector('#start:not([hidden])');
  await page.waitForFunction(() => window.lottosuite && window.lottosuite.terminal);
  if (start) await page.keyboard.press('Shift');
  return page;
}

// Typed at the terminal as key presses (Enter as "\r"), as a user types them.
export async function type(page, text) {
  const parts = text.split('\r');
  for (let i = 0; i < parts.length; i += 1) {
    if (parts[i]) await page.keyboard.type(parts[i]);
    if (i + 1 < parts.length) await page.keyboard.press('Enter');
  }
}
