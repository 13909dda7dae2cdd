// A player's first shot, with touch alone: tap Play, drag to aim, tap Fire.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, openPhone, probe, startServer, tap, toCss, waitForGame, waitForMenu } from './page.mjs';

let server, browser;
before(async () => { server = await startServer(); browser = await launchBrowser(); });
after(async () => { await browser?.close(); await server?.close(); });

test('tap Play, drag to aim, tap Fire: the gun turns, a shell flies, the reload starts', async () => {
  const { page } = await openPhone(browser);
  // Mouse events that reach the canvas would be a touch arriving twice.
  await page.evaluateOnNewDocument(() => {
    window.mouseEvents = 0;
    for (const type of ['mousedown', 'mouseup', 'click']) {
      document.addEventListener(type, () => { window.mouseEvents++; }, true);
    }
  });
  await page.goto(server.url);
  const menu = await waitForMenu(page);
  const play = await toCss(page, menu, menu.play);
  await tap(page, play);

  const ready = await waitForGame(page, (game) => game.state === 'IN_GAME' && game.gun?.reloaded && game.fire,
    { what: 'the gun ready to fire' });
  // Drag from the middle of the sky towards the bottom right, in small steps.
  const viewport = page.viewport();
  const from = { x: viewport.width * 0.45, y: viewport.height * 0.35 };
  await page.touchscreen.touchStart(from.x, from.y);
  for (let step = 1; step <= 12; step++) {
    await page.touchscreen.touchMove(from.x + step * 6, from.y + step * 5);
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  await page.touchscreen.touchEnd();
  const aimed = await waitForGame(page, (game) => game.gun &&
    Math.abs(game.gun.yaw - ready.gun.yaw) > 1 && Math.abs(game.gun.pitch - ready.gun.pitch) > 1,
  { timeout: 10000, what: 'the turret and the barrel to move' });

  const fire = await toCss(page, aimed, aimed.fire);
  await tap(page, fire);
  await waitForGame(page, (game) => game.shells > 0 && game.gun && !game.gun.reloaded,
    { timeout: 10000, what: 'a shell in flight and the reload' });
  assert.equal(await page.evaluate(() => window.mouseEvents), 0, 'the browser sent mouse events as well');
  assert.ok((await probe(page)).state === 'IN_GAME');
});
