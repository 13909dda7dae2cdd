// Progress stays in the browser: a win survives a reload, and a damaged store
// does not stop the game from starting.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, openPhone, startServer, waitForMenu, waitForStats } from './page.mjs';

let server, browser;
before(async () => { server = await startServer(); browser = await launchBrowser(); });
after(async () => { await browser?.close(); await server?.close(); });

const STORE = '/libsdl/Tarvello/Ridgefire';

test('the autoplay wins level 1 from a fresh profile; after a reload level 2 and the pay are stored', async () => {
  const { page, log } = await openPhone(browser);
  // Headless (nothing drawn): the frames run back to back, however slowly the machine draws.
  await page.goto(`${server.url}?autoplay=1&level=1&seed=7&headless=1`);
  const stats = await waitForStats(log);
  console.log('# page autoplay ' + JSON.stringify({ frame_ms: stats.frame_ms, state_hash: stats.state_hash,
    progress: stats.progress, outcome: stats.autoplay.outcome }));
  assert.equal(stats.autoplay.outcome, 'win', JSON.stringify(stats.autoplay));
  assert.equal(stats.progress.level, 2);
  assert.ok(stats.progress.money > 0);
  // The last save reaches IndexedDB, then the page is loaded again.
  await page.waitForFunction(() => !Module.ridgefireStorage.saving && Module.ridgefireStorage.saved > 0);

  await page.goto(server.url);
  const game = await waitForMenu(page);
  assert.equal(game.level, 2);
  assert.equal(game.money, stats.progress.money);
});

test('a damaged store in IndexedDB is set aside and the game starts fresh', async () => {
  const { page } = await openPhone(browser);
  await page.goto(server.url);
  await waitForMenu(page);
  // Garbage where the store's database was, newer than anything the page holds.
  await page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction('FILE_DATA', 'readwrite');
      const garbage = new Uint8Array(8192).map((_, i) => (i * 37 + 11) & 255);
      transaction.objectStore('FILE_DATA').put({ timestamp: new Date(Date.now() + 60000), mode: 33188, contents: garbage }, file);
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
    };
  }), `${STORE}/prefs.sqlite`);

  await page.reload();
  const game = await waitForMenu(page);
  assert.equal(game.level, 1);
  const files = await page.evaluate((folder) => FS.readdir(folder), STORE);
  assert.ok(files.some((name) => name.startsWith('prefs.sqlite') && name !== 'prefs.sqlite'),
    `the damaged file was not kept aside: ${files}`);
});
