// The page's folder seen by the user: the samples put there on the first visit, "Open a
// file..." copying a data file from the user's disk into it, or turning a results file as
// lottery sites publish it into one with drawimport's reader, "Save..." downloading one of its
// files. A file opened into the page is only ever read as data: stored or read by the reader,
// never shown as markup or run.

import * as folder from './folder.mjs';

const kSamples = ['DATA6', 'DATA3', 'DATA4'];
const $ = (id) => document.getElementById(id);

// The samples stored where the folder has none of that name (a first visit).
export async function seedSamples() {
  const present = new Set(await folder.listFiles());
  await Promise.all(kSamples.filter((name) => !present.has(name)).map(async (name) => {
    const response = await fetch(`samples/${name}`);
    if (!response.ok) throw new Error(`samples/${name}: ${response.status}`);
    const bytes = new Uint8Array(await response.arrayBuffer());
    const release = await folder.takeLock(name, true);
    if (!release) return;
    try {
      if ((await folder.readFile(name)) === undefined) await folder.writeFile(name, bytes);
    } finally {
      release();
    }
  }));
}

async function refreshList() {
  const select = $('folder-files');
  const names = (await folder.listFiles()).sort();
  const chosen = select.value;
  select.replaceChildren(...names.map((name) => {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name;
    return option;
  }));
  if (names.includes(chosen)) select.value = chosen;
}

// A name the programs can type: the file's own name without any folder, at most 255 bytes.
function folderName(fileName) {
  return fileName.replace(/^.*[\\/]/, '').slice(0, 255);
}

// A data file already: numbers and their separators only (a byte-order mark, line ends).
function isDataFile(bytes) {
  let start = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf ? 3 : 0;
  for (; start < bytes.length; start += 1) {
    const byte = bytes[start];
    const allowed = (byte >= 0x30 && byte <= 0x39) || byte === 0x2c || byte === 0x20 ||
      byte === 0x09 || byte === 0x0d || byte === 0x0a || byte === 0x2e || byte === 0x2b ||
      byte === 0x2d;
    if (!allowed) return false;
  }
  return true;
}

let importer;
// drawimport's reader on the file's text: { refused, summary lines, data file bytes }.
async function importResults(bytes) {
  if (!importer) {
    const { default: createImporter } = await import('./drawimport.js');
    importer = await createImporter();
  }
  importer.HEAPU8.set(bytes, importer._importInput(bytes.length));
  const at = importer._importResults();
  const output = importer.HEAPU8.slice(at, at + importer._importOutputLength());
  const split = output.indexOf(0x0c);
  const summary = new TextDecoder().decode(output.subarray(0, split)).split('\n').filter(Boolean);
  return { refused: summary[0] !== 'ok', summary: summary.slice(1), data: output.slice(split + 1) };
}

async function openFile(file, say) {
  let name = folderName(file.name);
  let bytes = new Uint8Array(await file.arrayBuffer());
  let told = '';
  if (!isDataFile(bytes)) {
    const result = await importResults(bytes);
    if (result.refused) {
      say([`${name} is no data file, and could not be turned into one:`, ...result.summary]
        .join('\n'));
      return;
    }
    name = name.replace(/\.[^.]*$/, '') || name;
    bytes = result.data;
    told = `\n${result.summary.join('\n')}`;
  }
  const existing = await folder.readFile(name);
  if (existing !== undefined && !window.confirm(`Replace ${name} in the page's folder?`)) return;
  const release = await folder.takeLock(name, true);
  if (!release) {
    say(`${name} is in use by a program: try again once it has ended.`);
    return;
  }
  try {
    await folder.writeFile(name, bytes);
  } finally {
    release();
  }
  say(`${name} is in the page's folder (${bytes.length} bytes): type ${name} as the data file.${told}`);
  await refreshList();
  $('folder-files').value = name;
}

async function saveFile(name, say) {
  const bytes = await folder.readFile(name);
  if (bytes === undefined) {
    say(`${name} is no longer in the page's folder.`);
    return;
  }
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export function setUpFileTools(say, seeded) {
  const input = $('file-input');
  $('open-file').addEventListener('click', () => input.click());
  input.addEventListener('change', async () => {
    const [file] = input.files;
    input.value = '';
    if (file) await openFile(file, say).catch((error) => say(`${file.name}: ${error}`));
  });
  $('save-file').addEventListener('click', () => {
    const name = $('folder-files').value;
    if (name) saveFile(name, say).catch((error) => say(`${name}: ${error}`));
  });
  $('folder-files').addEventListener('focus', refreshList);
  seeded.then(refreshList);
}
