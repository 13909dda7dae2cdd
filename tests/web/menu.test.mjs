// The page loads from the static server and draws the game's main menu, and
// follows the page's life: hidden, turned, its graphics lost.
import assert from 'node:assert/strict';
import { after, afterEach, before, test } from 'node:test';
import { PHONE, canvasColours, launchBrowser, openPhone, probe, startServer, tap, toCss, waitForGame, waitForMenu } from './page.mjs';

let server, browser;
before(async () => { server = await startServer(); browser = await launchBrowser(); });
after(async () => { await browser?.close(); await server?.close(); });
// Each test's page closes after it: a page left running would slow the next.
const opened = [];
async function phone(viewport) {
  const opening = await openPhone(browser, viewport);
  opened.push(opening.context);
  return opening;
}
afterEach(async () => { await Promise.all(opened.splice(0).map((context) => context.close())); });

test('the page draws the main menu, Play button in its green', async () => {
  const { page, log } = await phone();
  await page.goto(server.url);
  const game = await waitForMenu(page);
  const sinceNavigation = await page.evaluate(() => performance.now());
  console.log(`# first menu frame ${Math.round(sinceNavigation)} ms after navigation`);

  assert.equal(game.scene, 'Level1');
  const play = await toCss(page, game, game.play);
  // Around the button's middle (its label is white): a grid of points.
  const around = [];
  for (const dx of [-60, -30, 0, 30, 60]) for (const dy of [-16, 0, 16]) around.push({ x: play.x + dx, y: play.y + dy });
  // The page may be re-sizing the canvas for a slow machine: a frame later it is drawn again.
  let colours;
  for (let attempt = 0; attempt < 5; attempt++) {
    colours = await canvasColours(page, around);
    if (colours.distinct > 300) break;
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  const { distinct, at } = colours;
  assert.ok(distinct > 300, `the canvas shows ${distinct} colours: blank or flat`);
  const green = at.filter(([r, g, b]) => g > r + 40 && g > b + 20);
  assert.ok(green.length >= at.length / 2, `Play is not green at its place: ${JSON.stringify(at)}`);
  assert.ok(!log.some((line) => line.startsWith('page error')), log.join('\n'));
});

test('a wide window shows the game as an upright column', async () => {
  const { page } = await phone({ width: 1280, height: 720 });
  await page.goto(server.url);
  const game = await waitForMenu(page);
  assert.ok(game.screen[1] > game.screen[0] * 1.7, `the canvas is ${game.screen} pixels`);
});

test('a hidden page pauses the game and a shown one resumes it', async () => {
  const { page } = await phone();
  await page.goto(server.url);
  await waitForMenu(page);
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const before = (await probe(page)).time;
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const hidden = (await probe(page)).time;
  assert.ok(hidden - before < 0.05, `the game ran on for ${hidden - before} s while hidden`);
  await setHidden(false);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const shown = (await probe(page)).time;
  // However slow the machine, the game goes on, and never by more than the time since.
  assert.ok(shown - hidden > 0.05, `the game did not resume (${shown - hidden} s in 1.5 s)`);
  assert.ok(shown - hidden < 1.6, `the time away reached the game (${shown - hidden} s in 1.5 s)`);
});

test('turning the phone re-sizes the canvas, and turning it back restores it', async () => {
  const { page } = await phone();
  await page.goto(server.url);
  const upright = await waitForMenu(page);
  const ratio = (game) => game.screen[0] / game.screen[1];
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  const turned = await waitForGame(page, (game) => game.screen[1] < upright.screen[1] * 0.6,
    { timeout: 20000, what: 'the canvas to follow the rotation' });
  assert.ok(Math.abs(ratio(turned) - 9 / 16) < 0.02, `sideways the canvas is ${turned.screen}`);
  await page.setViewport(PHONE);
  const back = await waitForGame(page, (game) => Math.abs(ratio(game) - ratio(upright)) < 0.01,
    { timeout: 20000, what: 'the canvas to turn back upright' });
  assert.ok(back.play !== null || back.state === 'MAIN_MENU');
});

test('lost graphics stop the game and say so; a tap reloads the page', async () => {
  const { page, log } = await phone();
  await page.goto(server.url);
  await waitForMenu(page);
  const lost = await page.evaluate(() => {
    const extension = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    if (!extension) return false;
    extension.loseContext();
    return true;
  });
  assert.ok(lost, 'the browser has no WEBGL_lose_context');
  await page.waitForSelector('#lost:not([hidden])', { timeout: 10000 });
  const message = await page.$eval('#lost', (element) => element.innerText);
  assert.match(message, /graphics were reset.*tap to reload/is);
  const stopped = (await probe(page)).time;
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal((await probe(page)).time, stopped, 'the game ran on behind the message');

  const reloaded = page.waitForNavigation();
  await tap(page, { x: PHONE.width / 2, y: PHONE.height / 2 });
  await reloaded;
  const game = await waitForMenu(page);
  assert.equal(game.state, 'MAIN_MENU');
  assert.equal(await page.$eval('#lost', (element) => element.hidden), true);
  assert.ok(!log.some((line) => line.startsWith('page error')), log.join('\n'));
});
