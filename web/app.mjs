// The page: the list of the programs, or one program (index.html?program=NAME) on an 80x25
// xterm.js screen scaled to the window, started by a click or a key (browsers allow sound only
// after one), with on-screen keys, its status once it has ended and an offer to start again.
// window.lottosuite holds the terminal and the exit status, for tests and the console.

import { Terminal } from './xterm/xterm.mjs';
import { makeHost } from './host.mjs';
import { renderTune } from './tune.mjs';
import { keepStylesInConstructedSheets } from './styleSheets.mjs';
import { seedSamples, setUpFileTools } from './fileTools.mjs';

// The text-mode palette, in the terminal's order (black, red, green, brown, blue, ...).
const kPalette = {
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500', blue: '#0000aa',
  magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa', brightBlack: '#555555',
  brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55', brightBlue: '#5555ff',
  brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};
// At multiples of 6 px the box characters of DejaVu Sans Mono fill a cell's whole pixels within
// a tenth of one, so the frames' upright lines join (at other sizes a seam shows at each row,
// and a scaled screen blurs them); the largest that fits the window is taken.
const kFontSizes = [36, 30, 24, 18, 12];
const kKeys = { f10: '\x1b[21~', esc: '\x1b', 'ctrl-c': '\x03', backspace: '\x7f', enter: '\r' };
const kStatusText = {
  0: 'ended normally', 1: 'ended with an error', 2: 'was stopped by Ctrl-C (*Break*)',
  3: 'ended: its input ended', 4: 'ended, but its output was lost',
};

const $ = (id) => document.getElementById(id);
// waitingForKey: the program waits for a key as long as it takes (for tests: type now);
// tunes: each tune's events; sounding: the notes of the last one scheduled that have not
// ended; tuneEnd: its end on the audio clock, audio().
const lottosuite = {
  terminal: undefined, status: undefined, waitingForKey: false, bells: 0, tunes: [], renderTune,
  sounding: 0, tuneEnd: undefined, audio: () => undefined,
};
window.lottosuite = lottosuite;

function showMessage(text) { $('message').textContent = text; }

async function loadPrograms() {
  const response = await fetch('programs.json');
  return response.json();
}

function showList(programs) {
  $('program-list').hidden = false;
  for (const { name, summary } of programs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = `index.html?program=${encodeURIComponent(name)}`;
    link.textContent = name.toUpperCase();
    item.append(link, ` \u2014 ${summary}`);
    $('programs').append(item);
  }
}

function makeTerminal() {
  keepStylesInConstructedSheets();
  const terminal = new Terminal({
    cols: 80, rows: 25, scrollback: 40000, fontSize: kFontSizes[0], lineHeight: 1,
    fontFamily: '"DejaVu Sans Mono", Consolas, Menlo, "Liberation Mono", monospace',
    theme: { ...kPalette, background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
    cursorStyle: 'underline', drawBoldTextInBrightColors: false, allowProposedApi: false,
  });
  terminal.open($('screen'));
  // The first frame a program wrote, once painted: for the figures of bench/web-figures.
  const painted = terminal.onRender(() => {
    if (!lottosuite.written) return;
    performance.mark('lottosuite-first-frame');
    painted.dispose();
  });
  // The largest of the font sizes where the frames join that fits the window; a window too
  // small for the smallest one has it scaled down.
  const fit = () => {
    const screen = $('screen');
    const frame = $('screen-frame');
    const fits = () => screen.offsetWidth <= frame.clientWidth &&
      screen.offsetHeight <= frame.clientHeight;
    screen.style.transform = '';
    for (const size of kFontSizes) {
      if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
      if (fits() || size === kFontSizes[kFontSizes.length - 1]) break;
    }
    if (!fits()) {
      const scale = Math.min(frame.clientWidth / screen.offsetWidth,
        frame.clientHeight / screen.offsetHeight);
      if (scale > 0) screen.style.transform = `scale(${scale})`;
    }
  };
  new ResizeObserver(fit).observe($('screen-frame'));
  fit();
  return terminal;
}

function ringBell() {
  lottosuite.bells += 1;
  const bell = $('bell');
  bell.classList.remove('ringing');
  void bell.offsetWidth;  // restarts the indicator when rings come close together
  bell.classList.add('ringing');
  clearTimeout(ringBell.timer);
  ringBell.timer = setTimeout(() => bell.classList.remove('ringing'), 150);
}

// `loading`: the program's module being fetched; `seeded`: the samples being stored, which the
// program may open as soon as it starts.
async function runOne(name, loading, seeded) {
  $('program').hidden = false;
  $('start-name').textContent = name.toUpperCase();
  document.title = `${name.toUpperCase()} \u2014 Lottery history suite`;
  const terminal = makeTerminal();
  lottosuite.terminal = terminal;
  const { default: createProgram } = await loading;

  let audio = null;
  let host = null;
  lottosuite.audio = () => audio;
  const prepare = async () => {
    host = makeHost({
      terminal: {
        write: (bytes) => {
          terminal.write(bytes);
          lottosuite.written = true;
        },
      },
      audio: () => audio,
      onBell: ringBell,
      onTune: (events) => lottosuite.tunes.push(events),
      onTuneScheduled: (nodes, end) => {
        lottosuite.tuneEnd = end;
        lottosuite.sounding = nodes.length;
        for (const node of nodes) {
          node.addEventListener('ended', () => { lottosuite.sounding -= 1; });
        }
      },
      onWaiting: (waiting) => { lottosuite.waitingForKey = waiting; },
      onEnded: (status) => {
        lottosuite.status = status;
        $('ended-text').textContent = `${name.toUpperCase()} ${kStatusText[status] ??
          'ended'} (status ${status}).`;
        $('ended').hidden = false;
        host = null;
      },
    });
    return createProgram({ host, print: () => {}, printErr: (text) => console.warn(text) });
  };
  let ready = prepare();

  terminal.onData((data) => { if (host) host.type(data); });
  for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('click', () => {
      if (host) host.type(kKeys[button.dataset.key]);
      terminal.focus();
    });
  }

  const start = async () => {
    // Made in the click or key that starts the program, so the browser lets it sound.
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state !== 'running') audio.resume().catch(() => {});
    $('start').hidden = true;
    $('ended').hidden = true;
    lottosuite.status = undefined;
    terminal.focus();
    const module = await ready;
    await seeded;
    module.callMain([]);
  };
  const startOnGesture = (event) => {
    if (event.target.closest && event.target.closest('header')) return;
    document.removeEventListener('keydown', startOnGesture, true);
    document.removeEventListener('pointerdown', startOnGesture, true);
    event.preventDefault();
    start();
  };
  document.addEventListener('keydown', startOnGesture, true);
  document.addEventListener('pointerdown', startOnGesture, true);
  $('again').addEventListener('click', () => {
    terminal.write('\r\n');
    ready = prepare();
    start();
  });
}

async function main() {
  const seeded = seedSamples().catch((error) => showMessage(`The samples could not be stored: ${error}`));
  setUpFileTools(showMessage, seeded);
  const wanted = new URLSearchParams(location.search).get('program');
  const name = (wanted ?? '').toLowerCase();
  // Fetched while the list is read, for a first frame as soon as the page can give one; only
  // a plain name is ever looked for.
  const loading = /^[a-z0-9]+$/.test(name) ? import(`./${name}.js`) : null;
  loading?.catch(() => {});
  const programs = await loadPrograms();
  if (wanted === null) {
    showList(programs);
    return;
  }
  if (!loading || !programs.some((program) => program.name === name)) {
    showMessage(`There is no program ${wanted} here.`);
    showList(programs);
    return;
  }
  await runOne(name, loading, seeded);
}

main();
