// Whole runs of the programs in the page, against the Linux build's batch transcript of the
// same answers (build/bin, or SUITE_LINUX_BIN): the screen and its history, line by line. And
// the ways a run goes aside: a mistyped file name, F10 during a long report, Ctrl-C.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  repo, startSite, launch, openProgram, waitForText, waitForKeyWait, waitForStatus, terminalLines,
  type,
} from './browser.mjs';

const linuxBin = process.env.SUITE_LINUX_BIN || join(repo, 'build', 'bin');

// Each step: the text to wait for on the screen, then the keys typed.
const kRuns = {
  groupskip: [['DATA file', 'DATA6\r'], ['past drawings', '500\r'], ['1st number', '7\r'],
    ['2nd number', '13\r'], ['3rd number', '21\r'], ['4th number', '33\r'],
    ['5th number', '40\r'], ['6th number', '47\r'], ['(Yes/No)', 'n']],
  digitspan: [['3 or 4 ?', '3\r'], ['DATA file', 'DATA3\r'], ['past drawings', '200\r'],
    ['1st digit', '1\r'], ['2nd digit', '2\r'], ['3rd digit', '3\r'],
    ['another 3-digit', 'n'], ['another DATA', 'n']],
  numberfreq: [['lotto', '49\r'], ['DATA file', 'DATA6\r'], ['past drawings', '100\r'],
    ['(Yes/No)', 'n']],
  digitfreq: [['3 or 4 ?', '4\r'], ['DATA file', 'DATA4\r'], ['past drawings', '365\r'],
    ['4-digit game', 'n'], ['another DATA', 'n']],
  randfill: [['LOTTO GAME', '49\r'], ['GENERATE', '200\r']],
};

// The Linux program's transcript of the same keys, run in a folder with the samples.
function linuxTranscript(name, keys) {
  const folder = mkdtempSync(join(tmpdir(), 'lottosuite-linux-'));
  try {
    for (const sample of ['DATA6', 'DATA3', 'DATA4']) {
      copyFileSync(join(repo, 'samples', sample), join(folder, sample));
    }
    writeFileSync(join(folder, 'keys'), keys.replaceAll('\r', '\n'));
    const out = execFileSync('sh', ['-c', `"$0" < keys`, join(linuxBin, name)],
      { cwd: folder, env: { ...process.env, TERM: 'dumb' } });
    return out.toString().replace(/\n+$/, '').split('\n');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

async function run(page, steps) {
  for (const [prompt, keys] of steps) {
    await waitForText(page, prompt);
    await waitForKeyWait(page);
    await type(page, keys);
  }
}

let site;
let browser;
before(async () => {
  site = await startSite();
  browser = await launch();
});
after(async () => {
  await browser.close();
  browser.removeProfile();
  site.server.close();
});

for (const [name, steps] of Object.entries(kRuns)) {
  test(`${name}: a whole run shows what the Linux build's transcript holds`, async () => {
    const page = await openProgram(browser, site.url, name);
    await run(page, steps);
    assert.equal(await waitForStatus(page), 0);
    const expected = linuxTranscript(name, steps.map(([, keys]) => keys).join(''));
    assert.deepEqual(await terminalLines(page), expected);
    await page.close();
  });
}

test('a mistyped file name shows the recovery screen, and the corrected one is read', async () => {
  const page = await openProgram(browser, site.url, 'numberfreq');
  await run(page, [['lotto', '49\r'], ['DATA file', 'data6\r'], ['past drawings', '100\r']]);
  await waitForText(page, '*** ERROR = Bad file name or path not found ***');
  await type(page, 'DATA6\r');
  await waitForText(page, 'Press a key to continue');
  await type(page, 'x');
  await waitForText(page, 'Data file analyzed: DATA6', { history: true });
  await run(page, [['(Yes/No)', 'n']]);
  assert.equal(await waitForStatus(page), 0);
  await page.close();
});

test('F10 during a long report abandons it for the run-again question', async () => {
  const page = await openProgram(browser, site.url, 'numberfreq');
  await run(page, [['lotto', '32767\r'], ['DATA file', 'DATA6\r'], ['past drawings', '100\r']]);
  await waitForText(page, 'Hits most', { history: true });
  await page.keyboard.press('F10');
  await waitForText(page, '(Yes/No)');
  const lines = await terminalLines(page);
  const lastNumber = Math.max(...lines.map((line) => Number(/^ +(\d+) {2,}\d/.exec(line)?.[1] ?? 0)));
  assert.ok(lastNumber > 0 && lastNumber < 32767, `the report went on to ${lastNumber}`);
  await type(page, 'n');
  assert.equal(await waitForStatus(page), 0);
  await page.close();
});

test('Ctrl-C ends the program with *Break* and status 2', async () => {
  const page = await openProgram(browser, site.url, 'numberfreq');
  await waitForText(page, 'lotto');
  await page.keyboard.press('Control+C');
  await waitForText(page, 'Hit any key to return to system');
  assert.ok((await terminalLines(page)).some((line) => line.includes('*Break*')));
  await waitForKeyWait(page);
  await type(page, 'x');
  assert.equal(await waitForStatus(page), 2);
  assert.match(await page.textContent('#ended-text'), /Ctrl-C.*status 2/);

  // Started again, and stopped by the on-screen key this time.
  await page.click('#again');
  await page.waitForFunction(() => window.lottosuite.status === undefined);
  await waitForText(page, 'lotto');
  await waitForKeyWait(page);
  await page.click('#keys button[data-key="ctrl-c"]');
  await waitForText(page, 'Hit any key to return to system');
  await waitForKeyWait(page);
  await page.click('#keys button[data-key="enter"]');
  assert.equal(await waitForStatus(page), 2);
  await page.close();
});

test('the list offers every program, and the page takes nothing from elsewhere', async () => {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation',
      (event) => window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  await page.goto(`${site.url}index.html`);
  const listed = await page.$$eval('#programs a', (links) => links.map((link) => link.textContent));
  assert.deepEqual(listed, Object.keys(kRuns).map((name) => name.toUpperCase()));
  await page.click('#programs a >> text=NUMBERFREQ');
  await page.waitForSelector('#start:not([hidden])');
  await page.keyboard.press('Shift');
  await waitForText(page, 'lotto');
  assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
  assert.ok(requests.every((url) => url.startsWith(site.url)), requests.join('\n'));
  // The policy is the page's own, and allows no inline script.
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]',
    (meta) => meta.content);
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
  await page.close();
});
