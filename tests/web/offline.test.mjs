// After one visit the game starts with no network, from the service worker's cache.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, openPhone, startServer, waitForMenu } from './page.mjs';

let server, browser;
before(async () => { server = await startServer(); browser = await launchBrowser(); });
after(async () => { await browser?.close(); await server?.close(); });

test('offline, a reload still starts the game', async () => {
  const { page } = await openPhone(browser);
  await page.goto(server.url);
  await waitForMenu(page);
  const cached = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith('ridgefire-')));
    return { active: !!registration.active, files: (await cache.keys()).length };
  });
  assert.ok(cached.active && cached.files >= 9, JSON.stringify(cached));

  await page.setOfflineMode(true);
  await page.reload();
  const game = await waitForMenu(page);
  assert.equal(game.state, 'MAIN_MENU');
  assert.equal(await page.evaluate(() => navigator.onLine), false);
});
