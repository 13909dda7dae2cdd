// Figures of the web build, by hand (not a test): download sizes, the time
// from navigation to the first menu frame, and the same autoplay in the page
// and on the desktop — outcome, state hash, and the frame time of the game's
// own work (headless: update and physics) and with drawing.
//   node tests/web/measure.mjs [--headless] [LEVEL...]   (default: 1 6; seed 7)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, openPhone, root, startServer, waitForMenu, waitForStats } from './page.mjs';

const options = process.argv.slice(2);
const headlessOnly = options.includes('--headless');
const chosen = options.filter((option) => /^[0-9]+$/.test(option)).map(Number);
const levels = chosen.length ? chosen : [1, 6];
const seed = 7;
const site = path.join(root, 'build-web/web');

console.log('file                     raw bytes   gzip -9 bytes');
let raw = 0, packed = 0;
for (const file of fs.readdirSync(site).sort()) {
  const bytes = fs.readFileSync(path.join(site, file));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length; packed += gz;
  console.log(`${file.padEnd(24)} ${String(bytes.length).padStart(10)} ${String(gz).padStart(14)}`);
}
console.log(`${'all'.padEnd(24)} ${String(raw).padStart(10)} ${String(packed).padStart(14)}`);

const server = await startServer();
const browser = await launchBrowser();
try {
  const firstFrames = [];
  for (let i = 0; i < 3; i++) {
    const { page, context } = await openPhone(browser);
    await page.goto(server.url);
    await waitForMenu(page);
    firstFrames.push(Math.round(await page.evaluate(() => performance.now())));
    await context.close();
  }
  console.log(`navigation → first menu frame (ms, fresh profile, 3 runs): ${firstFrames.join(' ')}`);

  const native = path.join(root, 'build/app/artillery');
  const nativeRun = (level, host) => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'ridgefire-measure-'));
    const args = [host, '--autoplay', '--level', String(level), '--seed', String(seed), '--stats', '--data-dir', data];
    if (host === '--offscreen') args.push('--width', '390', '--height', '844');
    const out = execFileSync(native, args, { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
    fs.rmSync(data, { recursive: true });
    return JSON.parse(out.trim().split('\n').pop());
  };
  const pageRun = async (level, headless) => {
    const { page, log, context } = await openPhone(browser, { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.goto(`${server.url}?autoplay=1&level=${level}&seed=${seed}${headless ? '&headless=1' : ''}`);
    const stats = await waitForStats(log, 600000);
    await context.close();
    return stats;
  };
  console.log('level host      outcome web/native  hash web/native                    mean ms web/native  ratio');
  for (const level of levels) {
    const hosts = [['headless', '--headless'], ['drawn', '--offscreen']].slice(0, headlessOnly ? 1 : 2);
    for (const [name, host] of hosts) {
      const web = await pageRun(level, host === '--headless');
      const desk = nativeRun(level, host);
      const ratio = web.frame_ms.mean / desk.frame_ms.mean;
      console.log(`${String(level).padStart(5)} ${name.padEnd(9)} ${web.autoplay.outcome}/${desk.autoplay.outcome}`.padEnd(36) +
        `${web.state_hash}/${desk.state_hash} ${web.state_hash === desk.state_hash ? 'same' : 'DIFFER'}  ` +
        `${web.frame_ms.mean.toFixed(3)}/${desk.frame_ms.mean.toFixed(3)}`.padEnd(20) + ratio.toFixed(2));
    }
  }
} finally {
  await browser.close();
  await server.close();
}
