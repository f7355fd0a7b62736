// Measures the web app in headless Chromium as a phone shows it (915×412, scale 2.6, touch):
// the bytes the page transfers (gzipped, as the server sends them), the time from navigation
// to the first drawn menu frame, and frames per second while level 1 is driven (the
// autopilot drives, so every run drives the same way). Not a test: figures for the record.
// Usage: node measure.mjs DIR [SECONDS]  (BUS_CHROMIUM: the browser)
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [dir, seconds = '10'] = process.argv.slice(2);
const exe = process.env.BUS_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const site = await serve(dir);
const browser = await chromium.launch({
  executablePath: exe,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({ viewport: { width: 915, height: 412 },
                                           deviceScaleFactor: 2.6, hasTouch: true, isMobile: true });
const page = await context.newPage();
const sizes = {};
page.on('response', async (res) => {
  const name = new URL(res.url()).pathname.split('/').pop() || 'bus-web.html';
  try { sizes[name] = (await res.body()).length; } catch {}
  const sent = Number((await res.allHeaders())['content-length'] || 0);
  if (sent) sizes[name] = sent;
});
const ask = (q) => page.evaluate((q) => (window.Module && Module.busQuery ? Module.busQuery(q) : ''), q);
async function until(q, want, limit = 60) {
  const end = Date.now() + limit * 1000;
  while (Date.now() < end) {
    if ((await ask(q)) === want) return;
    const c = (await ask('adclose')).split(' ').map(Number);
    if (c.length === 4) await page.touchscreen.tap(c[0] + c[2] / 2, c[1] + c[3] / 2);
    await page.waitForTimeout(50);
  }
  throw new Error(`waited for ${q} == ${want}`);
}
async function tap(path) {
  await until(`visible ${path}`, 'true');
  const r = (await ask(`rect ${path}`)).split(' ').map(Number);
  await page.touchscreen.tap(r[0] + r[2] / 2, r[1] + r[3] / 2);
  await page.waitForTimeout(150);
}

await page.goto(site.url + '?geo=same-origin&autopilot=1');
await page.waitForFunction(() => window.Module && Module.busFirstMenuMs, null, { timeout: 60000 });
const firstMenu = await page.evaluate(() => Module.busFirstMenuMs);
if ((await ask('visible /Canvas/DailyRewardPanel')) === 'true') await tap('/Canvas/DailyRewardPanel/Claim');
await until('visible /Canvas/DailyRewardPanel', 'false');
for (const p of ['/Canvas/Main_Menu_Panel/Play', '/Canvas/Vehicle_Selection_Panel/Select',
                 '/Canvas/Mode_Selection_Panel/M1', '/Canvas/M1_Levels_Panel/Level_1',
                 '/Canvas/Weather_Selection_Panel/Weather_2', '/Canvas/Weather_Selection_Panel/PlayGame'])
  await tap(p);
await until('scene', 'GamePlay');
await until('visible @GameManager.Controls_Canvas', 'true');
await page.waitForTimeout(1000);
const f0 = Number(await ask('frames'));
const t0 = Date.now();
await page.waitForTimeout(Number(seconds) * 1000);
const fps = (Number(await ask('frames')) - f0) / ((Date.now() - t0) / 1000);
const speed = await ask('value @GameManager.Vehicle_Selected:Rigidbody.velocity');
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log(JSON.stringify({ transferBytes: sizes, totalTransferBytes: total,
                             firstMenuFrameMs: Math.round(firstMenu), drivingFps: +fps.toFixed(1),
                             busVelocity: speed }, null, 1));
await browser.close();
site.server.close();
