// The page's folder: what RANDFILL writes stays across a reload and a browser restart, two tabs
// writing DATA at once leave every line whole, and a file opened into the page is saved back
// byte for byte.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  repo, startSite, launch, openProgram, waitForText, waitForKeyWait, waitForStatus, terminalLines,
  type,
} from './browser.mjs';

const linuxBin = process.env.SUITE_LINUX_BIN || join(repo, 'build', 'bin');

let site;
before(async () => { site = await startSite(); });
after(() => site.server.close());

async function storedFile(page, name) {
  return page.evaluate(async (file) => {
    const folder = await import('./folder.mjs');
    const bytes = await folder.readFile(file);
    return bytes === undefined ? null : Array.from(bytes);
  }, name);
}

async function randfill(page, count) {
  await waitForText(page, 'LOTTO GAME');
  await waitForKeyWait(page);
  await type(page, '49\r');
  await waitForText(page, 'GENERATE');
  await waitForKeyWait(page);
  await type(page, `${count}\r`);
}

const kLine = /^\d+,\d+,\d+,\d+,\d+,\d+\r?$/;
const linesOf = (bytes) => Buffer.from(bytes).toString('latin1').split('\n').filter((l) => l);

test('DATA written by RANDFILL is kept across a reload and a browser restart', async () => {
  let browser = await launch();
  try {
    const page = await openProgram(browser, site.url, 'randfill');
    await randfill(page, 25);
    assert.equal(await waitForStatus(page), 0);
    const written = await storedFile(page, 'DATA');
    assert.equal(linesOf(written).length, 25);
    assert.ok(linesOf(written).every((line) => kLine.test(line)));

    await page.reload();
    await page.waitForFunction(() => window.lottosuite && window.lottosuite.terminal);
    assert.deepEqual(await storedFile(page, 'DATA'), written);

    await browser.close();
    browser = await launch({ profile: browser.profileFolder });
    const again = await browser.newPage();
    await again.goto(`${site.url}index.html`);
    assert.deepEqual(await storedFile(again, 'DATA'), written);
    assert.ok((await storedFile(again, 'DATA6')).length > 0, 'the samples are there too');
  } finally {
    await browser.close();
    browser.removeProfile();
  }
});

test('RANDFILL reads the stored DATA: a last line without its end and the end-of-data mark', async () => {
  const browser = await launch();
  try {
    for (const [stored, kept] of [['1,2,3,4,5,6', '1,2,3,4,5,6\r\n'],
      ['1,2,3,4,5,6\r\n\x1a', '1,2,3,4,5,6\r\n']]) {
      const page = await openProgram(browser, site.url, 'randfill', { start: false });
      await page.evaluate(async (text) => {
        const folder = await import('./folder.mjs');
        await folder.writeFile('DATA', new TextEncoder().encode(text));
      }, stored);
      await page.keyboard.press('Shift');
      await randfill(page, 3);
      assert.equal(await waitForStatus(page), 0);
      const text = Buffer.from(await storedFile(page, 'DATA')).toString('latin1');
      assert.ok(text.startsWith(kept), `${JSON.stringify(stored)} became ${JSON.stringify(text)}`);
      assert.equal(linesOf(text.slice(kept.length)).length, 3);
      assert.ok(linesOf(text.slice(kept.length)).every((line) => kLine.test(line)));
      await page.close();
    }
  } finally {
    await browser.close();
    browser.removeProfile();
  }
});

test('two tabs running RANDFILL at once leave every line whole and none lost', async () => {
  const browser = await launch();
  try {
    const tabs = [await openProgram(browser, site.url, 'randfill'),
      await openProgram(browser, site.url, 'randfill')];
    await Promise.all(tabs.map((tab) => randfill(tab, 300)));
    // The one that finds DATA in use ends with its error, after a key.
    const outcomes = await Promise.all(tabs.map(async (tab) => {
      await tab.waitForFunction(() => window.lottosuite.status !== undefined ||
        window.lottosuite.waitingForKey, null, { timeout: 60000, polling: 20 });
      const lines = await terminalLines(tab);
      if (await tab.evaluate(() => window.lottosuite.status === undefined)) {
        await type(tab, 'x');
      }
      const status = await waitForStatus(tab);
      const done = lines.map((line) => /(\d+) COMBINATIONS WERE WRITTEN/.exec(line)).find(Boolean);
      return { status, written: done ? Number(done[1]) : 0, lines };
    }));
    for (const { status, lines } of outcomes) {
      if (status !== 0) {
        assert.ok(lines.some((line) => line.startsWith('Permission denied')), lines.join('\n'));
      }
    }
    assert.ok(outcomes.some(({ status }) => status === 0));
    const data = linesOf(await storedFile(tabs[0], 'DATA'));
    assert.ok(data.every((line) => kLine.test(line)), 'a line was cut or mixed');
    assert.equal(data.length, outcomes.reduce((sum, { written }) => sum + written, 0));
  } finally {
    await browser.close();
    browser.removeProfile();
  }
});

test('a file opened into the page is saved back byte for byte', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(`${site.url}index.html`);
    // A data file as editors write them: a byte-order mark, line ends of every kind, tabs.
    const bytes = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]),
      Buffer.from('1,2,3,4,5,6\r\n7 8\t9 10 11 12\r13,14,15,16,17,18\n\n19,20,21,22,23,24')]);
    await page.setInputFiles('#file-input', { name: 'MYDATA', mimeType: 'text/plain', buffer: bytes });
    await waitForMessage(page, 'MYDATA is in the page');
    await page.selectOption('#folder-files', 'MYDATA');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-file')]);
    assert.equal(download.suggestedFilename(), 'MYDATA');
    assert.deepEqual(readFileSync(await download.path()), bytes);
  } finally {
    await browser.close();
    browser.removeProfile();
  }
});

test('a results file opened into the page becomes the data file drawimport makes of it',
  async () => {
    const browser = await launch();
    const folder = mkdtempSync(join(tmpdir(), 'lottosuite-import-'));
    try {
      const input = join(repo, 'drawimport', 'testdata', 'ca_lotto649.csv');
      execFileSync(join(linuxBin, 'drawimport'), [input, join(folder, 'out')], { stdio: 'ignore' });
      const page = await browser.newPage();
      await page.goto(`${site.url}index.html`);
      await page.setInputFiles('#file-input', input);
      await waitForMessage(page, 'ca_lotto649 is in the page');
      assert.match(await page.textContent('#message'), /next: numberfreq/);
      assert.deepEqual(Buffer.from(await storedFile(page, 'ca_lotto649')),
        readFileSync(join(folder, 'out')));

      // A file that is neither is refused with the reader's reasons, and nothing is stored.
      await page.setInputFiles('#file-input',
        { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('<b>no numbers</b>\n') });
      await waitForMessage(page, 'notes.txt is no data file');
      assert.equal(await storedFile(page, 'notes'), null);
      assert.equal(await storedFile(page, 'notes.txt'), null);
    } finally {
      await browser.close();
      browser.removeProfile();
      rmSync(folder, { recursive: true, force: true });
    }
  });

async function waitForMessage(page, text) {
  await page.waitForFunction((wanted) => document.getElementById('message').textContent
    .includes(wanted), text, { timeout: 30000, polling: 20 });
}
