// The page loads from the static server and draws the game's main menu.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasColours, launchBrowser, openPhone, startServer, toCss, waitForMenu } from './page.mjs';

let server, browser;
before(async () => { server = await startServer(); browser = await launchBrowser(); });
after(async () => { await browser?.close(); await server?.close(); });

test('the page draws the main menu, Play button in its green', async () => {
  const { page, log } = await openPhone(browser);
  await page.goto(server.url);
  const game = await waitForMenu(page);
  const sinceNavigation = await page.evaluate(() => performance.now());
  console.log(`# first menu frame ${Math.round(sinceNavigation)} ms after navigation`);

  assert.equal(game.scene, 'Level1');
  const play = await toCss(page, game, game.play);
  const { distinct, at } = await canvasColours(page, [play]);
  assert.ok(distinct > 300, `the canvas shows ${distinct} colours: blank or flat`);
  const [red, green, blue] = at[0];
  assert.ok(green > red + 40 && green > blue + 20, `Play is not green at its place: ${at[0]}`);
  assert.ok(!log.some((line) => line.startsWith('page error')), log.join('\n'));
});

test('a wide window shows the game as an upright column', async () => {
  const { page } = await openPhone(browser, { width: 1280, height: 720 });
  await page.goto(server.url);
  const game = await waitForMenu(page);
  assert.ok(game.screen[1] > game.screen[0] * 1.7, `the canvas is ${game.screen} pixels`);
});
