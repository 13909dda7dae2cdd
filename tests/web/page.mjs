// What the browser tests share: the static server on a free loopback port,
// Debian's Chromium through puppeteer-core, a phone-shaped page with touch,
// and the readings of the running game (ridgefire_probe) and of the canvas.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
const site = process.env.RIDGEFIRE_WEB_SITE || path.join(root, 'build-web/web');

// A phone held upright: CSS pixels and the device's pixel ratio.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

/// The static server (scripts/web-serve) on a port the system picks.
export async function startServer() {
  const server = spawn('python3', [path.join(root, 'scripts/web-serve'), '--quiet', '--port', '0', site],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  // Its output is read to the end (a closed pipe would stop the server).
  let output = '';
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const found = output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve(found[0]);
    });
    server.on('exit', () => reject(new Error('the static server did not start: ' + output)));
  });
  return { url, close: () => { server.kill(); return once(server, 'exit'); } };
}

/// Debian's Chromium, headless, drawing WebGL 2 with SwiftShader. This machine
/// has no network beyond the loopback address: nothing that phones home.
export function launchBrowser() {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
    '--disable-sync', '--no-first-run', '--no-default-browser-check', '--metrics-recording-only',
    '--disable-domain-reliability', '--disable-breakpad', '--disable-dev-shm-usage',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox refuses to start as root (CI runs as root).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.RIDGEFIRE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 120000,
  });
}

/// A page in a fresh profile of its own (no storage, no service worker yet),
/// phone-shaped, collecting the console.
export async function openPhone(browser, viewport = PHONE) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  return { context, page, log };
}

/// The game's own reading of itself (tools/autoplay/game_probe.h), or null
/// before the game runs.
export function probe(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return null;
    return JSON.parse(Module.UTF8ToString(Module.ccall('ridgefire_probe', 'number', [], [])));
  });
}

/// Waits until the probe satisfies `test`; the last probe.
export async function waitForGame(page, test, { timeout = 90000, what = 'the game' } = {}) {
  const deadline = Date.now() + timeout;
  let last = null;
  while (Date.now() < deadline) {
    last = await probe(page).catch(() => null);
    if (last && test(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`timed out waiting for ${what}; last reading: ${JSON.stringify(last)}`);
}

/// The main menu, drawn and ready for a tap on Play (its button has stopped
/// sliding in; it still breathes by a pixel or two).
export function waitForMenu(page, options = {}) {
  let last = null, still = 0;
  return waitForGame(page, (game) => {
    const ready = game.state === 'MAIN_MENU' && game.play !== null;
    still = ready && last && Math.hypot(last[0] - game.play[0], last[1] - game.play[1]) < 3 ? still + 1 : 0;
    last = ready ? game.play : null;
    return still >= 2;
  }, { what: 'the main menu', ...options });
}

/// A finger's tap, as a person makes it: down, a moment, up.
export async function tap(page, { x, y }) {
  await page.touchscreen.touchStart(x, y);
  await new Promise((resolve) => setTimeout(resolve, 90));
  await page.touchscreen.touchEnd();
}

/// A point of the probe (screen pixels from the top-left) in the page's CSS pixels.
export async function toCss(page, game, point) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById('canvas').getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  });
  return {
    x: box.left + (point[0] * box.width) / game.screen[0],
    y: box.top + (point[1] * box.height) / game.screen[1],
  };
}

/// Colours of the canvas as the screen shows it: the distinct colours (to 4
/// bits a channel) and the colour at each of `points` (CSS pixels).
export async function canvasColours(page, points = []) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, points) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const rect = document.getElementById('canvas').getBoundingClientRect();
    const sheet = document.createElement('canvas');
    sheet.width = image.width;
    sheet.height = image.height;
    const context = sheet.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    }
    const scale = image.width / rect.width;
    const at = points.map(({ x, y }) => {
      const px = Math.round((x - rect.left) * scale), py = Math.round((y - rect.top) * scale);
      const i = 4 * (py * image.width + px);
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    });
    return { distinct: colours.size, at };
  }, png, points);
}

/// The stats line the game writes to the console at the end of an autoplay.
export async function waitForStats(log, timeout = 240000) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    const line = log.find((text) => text.startsWith('{"frames":'));
    if (line) return JSON.parse(line);
    const failure = log.find((text) => text.startsWith('page error:') || text.startsWith('Aborted'));
    if (failure) throw new Error(failure);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  throw new Error('no stats line; console: ' + log.slice(-20).join('\n'));
}
