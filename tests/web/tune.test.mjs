// The start tune in the page: its Web Audio schedule rendered through an OfflineAudioContext,
// each of its eight notes at its pitch, time and length; and where the browser allows no
// sound, the bell rings each note and the help screen comes when the tune would have ended.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, launch, openProgram, waitForText } from './browser.mjs';

// T180 O2 P2 P8 L8 GGG L2 E- P24 P8 L8 FFF L2 D: a quarter note is 1/3 s, a note sounds 7/8
// of its length.
const eighth = 1 / 6;
const half = 2 / 3;
const kNotes = [
  [392, 0.8333, eighth], [392, 1.0, eighth], [392, 1.1667, eighth], [311, 1.3333, half],
  [349, 2.2222, eighth], [349, 2.3889, eighth], [349, 2.5556, eighth], [294, 2.7222, half],
].map(([hertz, start, length]) => ({ hertz, start, length: length * 7 / 8 }));
const kTuneSeconds = 2.7222 + half;

let site;
before(async () => { site = await startSite(); });
after(() => site.server.close());

// The sounding stretches of `samples`: where they start, how long they sound, their pitch by
// the count of rising zero crossings.
function notesOf(samples, rate) {
  const notes = [];
  let i = 0;
  while (i < samples.length) {
    if (Math.abs(samples[i]) < 1e-3) { i += 1; continue; }
    let end = i;
    let quiet = 0;
    for (let j = i; j < samples.length && quiet < rate * 0.005; j += 1) {
      if (Math.abs(samples[j]) < 1e-3) quiet += 1; else { quiet = 0; end = j; }
    }
    let rising = [];
    for (let j = i + 1; j <= end; j += 1) if (samples[j - 1] < 0 && samples[j] >= 0) rising.push(j);
    const hertz = rising.length > 1
      ? ((rising.length - 1) * rate) / (rising[rising.length - 1] - rising[0]) : 0;
    notes.push({ start: i / rate, length: (end + 1 - i) / rate, hertz });
    i = end + 1;
  }
  return notes;
}

test('the start tune is scheduled as eight notes, each at its pitch, time and length', async () => {
  const browser = await launch();
  try {
    const page = await openProgram(browser, site.url, 'numberfreq');
    await waitForText(page, 'lotto');
    const rate = 48000;
    const samples = await page.evaluate(async (sampleRate) => {
      const [events] = window.lottosuite.tunes;
      return Array.from(await window.lottosuite.renderTune(events, sampleRate));
    }, rate);
    const notes = notesOf(samples, rate);
    assert.equal(notes.length, kNotes.length, JSON.stringify(notes));
    notes.forEach((note, index) => {
      const wanted = kNotes[index];
      assert.ok(Math.abs(note.hertz - wanted.hertz) < 1, `note ${index + 1}: ${note.hertz} Hz`);
      assert.ok(Math.abs(note.start - wanted.start) < 0.002, `note ${index + 1} at ${note.start} s`);
      assert.ok(Math.abs(note.length - wanted.length) < 0.002,
        `note ${index + 1} sounds ${note.length} s`);
    });
  } finally {
    await browser.close();
    browser.removeProfile();
  }
});

test('Ctrl-C during the tune silences the notes still to sound', async () => {
  const browser = await launch();
  try {
    const page = await openProgram(browser, site.url, 'numberfreq');
    await page.waitForFunction(() => window.lottosuite.sounding > 0, null, { polling: 10 });
    await page.keyboard.press('Control+C');
    await waitForText(page, '*Break*');
    await page.waitForFunction(() => window.lottosuite.sounding === 0, null, { polling: 10 });
    const [now, end] = await page.evaluate(() =>
      [window.lottosuite.audio().currentTime, window.lottosuite.tuneEnd]);
    // Left alone, the last note would sound until 1/12 s before the end.
    assert.ok(now < end - 0.2, `silent at ${now} s, the tune's end at ${end} s`);
  } finally {
    await browser.close();
    browser.removeProfile();
  }
});

test('without sound the bell rings each note and the help screen waits for the tune', async () => {
  const browser = await launch({ args: ['--autoplay-policy=document-user-activation-required'] });
  try {
    // The browser refusing sound: its audio context never runs.
    await browser.addInitScript(() => {
      Object.defineProperty(AudioContext.prototype, 'state', { get: () => 'suspended' });
    });
    const page = await openProgram(browser, site.url, 'numberfreq', { start: false });
    const started = Date.now();
    await page.keyboard.press('Shift');
    await waitForText(page, 'lotto');
    const elapsed = (Date.now() - started) / 1000;
    assert.ok(elapsed >= kTuneSeconds - 0.01, `the help screen came after ${elapsed} s`);
    assert.equal(await page.evaluate(() => window.lottosuite.bells), kNotes.length);
  } finally {
    await browser.close();
    browser.removeProfile();
  }
});
