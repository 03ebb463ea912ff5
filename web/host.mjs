// What a program's module asks of the page (console/web): the terminal's bytes written to
// xterm.js, its keys queued as the bytes a terminal sends, waits that give the page its turn,
// the bell shown, the tunes on Web Audio and the data files of the folder.

import * as folder from './folder.mjs';
import { scheduleTune } from './tune.mjs';

const encoder = new TextEncoder();

// A wait of no time that still lets the page run its events (a message, not a clamped timer).
function nextTurn() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

function errorNumber(error) {
  return error && error.name === 'QuotaExceededError' ? 61 : 57;
}

// `page`: { terminal, audio() (the running AudioContext or null), onBell(), onTune(events),
// onTuneScheduled(oscillators, the audio clock's time at its end),
// onWaiting(whether the program waits for a key as long as it takes), onEnded(status) }.
export function makeHost(page) {
  const keys = [];
  let keyArrived = null;
  let tuneNodes = [];

  const files = new Map();
  let nextHandle = 1;

  const host = {
    write(bytes) { page.terminal.write(bytes); },
    // Typed text, as UTF-8 bytes: a terminal's keys.
    type(text) {
      for (const byte of encoder.encode(text)) keys.push(byte);
      if (keyArrived) keyArrived();
    },
    takeKeys(capacity) { return Uint8Array.from(keys.splice(0, capacity)); },
    async waitForKeys(timeoutMs) {
      if (keys.length > 0 || timeoutMs === 0) {
        await nextTurn();
        return;
      }
      page.onWaiting(timeoutMs < 0);
      await new Promise((resolve) => {
        const timer = timeoutMs > 0 ? setTimeout(resolve, timeoutMs) : null;
        keyArrived = () => { clearTimeout(timer); resolve(); };
      });
      keyArrived = null;
      page.onWaiting(false);
    },
    sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); },
    bell() { page.onBell(); },
    ended(status) { page.onEnded(status); },

    // Seconds until the whole tune has been heard, or -1 where sound is not allowed.
    playTune(events) {
      const context = page.audio();
      page.onTune(Array.from(events));
      if (!context || context.state !== 'running') return -1;
      const lead = 0.02;  // time to hand the notes to the audio thread
      const { nodes, end } = scheduleTune(context, events, context.currentTime + lead);
      tuneNodes = nodes;
      page.onTuneScheduled(nodes, end);
      return end - context.currentTime + (context.outputLatency || context.baseLatency || 0);
    },
    stopTune() {
      for (const node of tuneNodes) {
        try { node.stop(); } catch { /* already over */ }
        node.disconnect();
      }
      tuneNodes = [];
    },

    files: {
      // A handle, or minus the error number.
      async open(name, appending) {
        const release = await folder.takeLock(name, appending);
        if (!release) return -70;
        try {
          let content = null;
          if (appending) {
            await folder.createIfMissing(name);
          } else {
            content = await folder.readFile(name);
            if (content === undefined) {
              release();
              return -53;
            }
          }
          const handle = nextHandle++;
          files.set(handle, { name, release, content });
          return handle;
        } catch (error) {
          release();
          return -errorNumber(error);
        }
      },
      openedSize(handle) { return files.get(handle).content.length; },
      takeContent(handle) {
        const file = files.get(handle);
        const { content } = file;
        file.content = null;
        return content;
      },
      async append(handle, bytes) {
        try {
          await folder.appendToFile(files.get(handle).name, bytes);
          return 0;
        } catch (error) {
          return error && error.name === 'QuotaExceededError' ? 61 : 75;
        }
      },
      async cutBack(handle, length) {
        try {
          await folder.cutBackFile(files.get(handle).name, length);
          return 0;
        } catch (error) {
          return errorNumber(error) === 61 ? 61 : 75;
        }
      },
      // An appender's file as it is stored now (its lock keeps other tabs from changing it):
      // its length, the content then taken by takeContent; or minus the error number.
      async refresh(handle) {
        try {
          const file = files.get(handle);
          file.content = (await folder.readFile(file.name)) ?? new Uint8Array(0);
          return file.content.length;
        } catch (error) {
          return -errorNumber(error);
        }
      },
      async currentSize(handle) {
        try {
          const content = await folder.readFile(files.get(handle).name);
          return content ? content.length : 0;
        } catch (error) {
          return -errorNumber(error);
        }
      },
      close(handle) {
        const file = files.get(handle);
        if (!file) return;
        files.delete(handle);
        file.release();
      },
    },
  };
  return host;
}
