// Reports what an earlier run stored ("SMOKE found {local, indexedDb}"), then
// stores a mark in local storage and IndexedDB ("SMOKE stored").
const report = (name, value) => console.log(`SMOKE ${name} ${JSON.stringify(value)}`);
const KEY = 'pantrova-smoke-visit';

function openStore() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('pantrova-smoke', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('v1');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function inStore(db, mode, act) {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction('v1', mode);
    const request = act(transaction.objectStore('v1'));
    transaction.oncomplete = () => resolve(request.result ?? null);
    transaction.onerror = () => reject(transaction.error);
  });
}

async function run() {
  const db = await openStore();
  report('found', { local: localStorage.getItem(KEY), indexedDb: await inStore(db, 'readonly', (s) => s.get(KEY)) });
  localStorage.setItem(KEY, 'seen');
  await inStore(db, 'readwrite', (s) => s.put('seen', KEY));
  report('stored', {});
}

run().catch((error) => report('crashed', String(error)));
