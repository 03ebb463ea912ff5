// The page's folder of data files, kept in the browser's IndexedDB and shared by its tabs: a
// file is a record of bytes under its name. Every change is one read-write transaction that has
// completed when its promise resolves. The browser's locks (Web Locks) guard a file across tabs
// while a program has it open: shared for readers, the appender's alone.

const kDatabase = 'lottosuite';
const kStore = 'files';
let database;

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

function openDatabase() {
  if (!database) {
    const req = indexedDB.open(kDatabase, 1);
    req.onupgradeneeded = () => req.result.createObjectStore(kStore);
    database = request(req);
  }
  return database;
}

// Runs `work(store)` in one transaction; resolves with its result once the transaction has
// completed (the change is in storage then), rejects when it aborts.
async function transaction(mode, work) {
  const db = await openDatabase();
  return new Promise((resolve, reject) => {
    const tx = db.transaction(kStore, mode, { durability: 'strict' });
    let result;
    Promise.resolve(work(tx.objectStore(kStore))).then((value) => { result = value; },
      (error) => {
        reject(error);
        try { tx.abort(); } catch { /* already over */ }
      });
    tx.oncomplete = () => resolve(result);
    tx.onabort = () => reject(tx.error || new Error('transaction aborted'));
    tx.onerror = () => reject(tx.error);
  });
}

export function readFile(name) {
  return transaction('readonly', (store) => request(store.get(name)));
}

export function writeFile(name, bytes) {
  return transaction('readwrite', (store) => request(store.put(bytes, name)));
}

export function createIfMissing(name) {
  return transaction('readwrite', async (store) => {
    if ((await request(store.get(name))) === undefined) {
      await request(store.put(new Uint8Array(0), name));
    }
  });
}

// The stored file read afresh and `bytes` added at its end, in one transaction.
export function appendToFile(name, bytes) {
  return transaction('readwrite', async (store) => {
    const old = (await request(store.get(name))) || new Uint8Array(0);
    const joined = new Uint8Array(old.length + bytes.length);
    joined.set(old, 0);
    joined.set(bytes, old.length);
    await request(store.put(joined, name));
    return joined.length;
  });
}

export function cutBackFile(name, length) {
  return transaction('readwrite', async (store) => {
    const old = (await request(store.get(name))) || new Uint8Array(0);
    await request(store.put(old.slice(0, length), name));
  });
}

export function listFiles() {
  return transaction('readonly', (store) => request(store.getAllKeys()));
}

// The lock of a file taken without waiting: its release function, or null when another tab
// or program holds it.
export function takeLock(name, exclusive) {
  return new Promise((resolve, reject) => {
    navigator.locks.request(`lottosuite-file:${name}`,
      { mode: exclusive ? 'exclusive' : 'shared', ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(null);
          return undefined;
        }
        return new Promise((release) => resolve(release));
      }).catch(reject);
  });
}
