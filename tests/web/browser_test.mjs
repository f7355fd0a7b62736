// The web app in headless Chromium as a phone shows it: 915×412 landscape at a device scale
// of 2.6 with touch, the page served from 127.0.0.1. Splash, then the menu with the Play
// button where it belongs; a tap on Play opens the garage; level 1 driven by touch and the
// gas held to its first stop boards the passengers; a level the autopilot completes pays
// coins that a reload keeps, with the calendar; a browser that refuses IndexedDB still plays.
// Drives the page through touches only; reads it through the page's read-only hook.
// Usage: node --test browser_test.mjs (BUS_WEB_DIR: the built app; BUS_CHROMIUM: the browser)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const dir = process.env.BUS_WEB_DIR;
const browserPath = process.env.BUS_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.6, hasTouch: true,
                isMobile: true };

// playwright starts Chromium on a fresh profile of its own (a new --user-data-dir) each run.
let site, browser;
before(async () => {
  assert.ok(dir, 'BUS_WEB_DIR names the built web app');
  site = await serve(dir);
  browser = await chromium.launch({
    executablePath: browserPath,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const ask = (page, q) => page.evaluate((q) => (window.Module && Module.busQuery ? Module.busQuery(q) : ''), q);

// Waits for the answer; meanwhile, as a person would, closes a full-screen ad once its
// close button shows.
async function until(page, q, want, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let got;
  while (Date.now() < end) {
    got = await ask(page, q);
    if (typeof want === 'function' ? want(got) : got === want) return got;
    const close = (await ask(page, 'adclose')).split(' ').map(Number);
    if (close.length === 4) {
      await page.touchscreen.tap(close[0] + close[2] / 2, close[1] + close[3] / 2);
      page.adsClosed = (page.adsClosed || 0) + 1;
    }
    await page.waitForTimeout(100);
  }
  assert.fail(`${q}: waited ${seconds} s for ${want}, last ${got}`);
}

async function rect(page, path) {
  const r = (await ask(page, `rect ${path}`)).split(' ').map(Number);
  assert.equal(r.length, 4, `rect of ${path}`);
  return { x: r[0], y: r[1], w: r[2], h: r[3], cx: r[0] + r[2] / 2, cy: r[1] + r[3] / 2 };
}

// A finger's tap on the element, once it is on screen and takes taps.
async function tap(page, path) {
  await until(page, `visible ${path}`, 'true');
  await until(page, `value ${path}:Button.interactable`, (v) => v === 'true' || v.startsWith('error'));
  const r = await rect(page, path);
  await page.touchscreen.tap(r.cx, r.cy);
  await page.waitForTimeout(150);  // a frame or two for the game to take it
}

// A finger put down on the element and kept there; the returned function lifts it.
async function hold(page, path) {
  await until(page, `visible ${path}`, 'true');
  const r = await rect(page, path);
  const cdp = await page.context().newCDPSession(page);
  const point = [{ x: r.cx, y: r.cy, id: 7 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
}

// The colour of the page's picture at a point, from a real screenshot.
async function pixel(page, x, y) {
  const png = await page.screenshot({ clip: { x: x - 1, y: y - 1, width: 3, height: 3 } });
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(Math.floor(img.width / 2), Math.floor(img.height / 2), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, png.toString('base64'));
}

async function open(context, query = '') {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  page.lines = lines;
  await page.goto(site.url + '?geo=same-origin' + query);
  return page;
}

async function toLevelOne(page) {
  await tap(page, '/Canvas/Main_Menu_Panel/Play');
  await tap(page, '/Canvas/Vehicle_Selection_Panel/Select');
  await tap(page, '/Canvas/Mode_Selection_Panel/M1');
  await tap(page, '/Canvas/M1_Levels_Panel/Level_1');
  await tap(page, '/Canvas/Weather_Selection_Panel/Weather_2');
  await tap(page, '/Canvas/Weather_Selection_Panel/PlayGame');
  await until(page, 'scene', 'GamePlay', 40);
}

let context;
test('the splash, then the menu with Play in its place; a tap on Play opens the garage', async () => {
  context = await browser.newContext(phone);
  const page = await open(context);
  await until(page, 'scene', 'Splash', 30);
  await until(page, 'scene', 'GameScene', 30);
  await until(page, 'frames', (f) => Number(f) > 5);
  assert.ok(page.lines.some((l) => l.includes('first menu frame at')), page.lines.join('\n'));
  // A first visit opens the reward calendar over the menu: claimed, it closes.
  await tap(page, '/Canvas/DailyRewardPanel/Claim');
  await until(page, 'store Points', '100', 5);
  await until(page, 'visible /Canvas/DailyRewardPanel', 'false', 10);
  await page.waitForTimeout(300);
  const play = await rect(page, '/Canvas/Main_Menu_Panel/Play');
  assert.ok(play.cx > 915 * 0.3 && play.cx < 915 * 0.7 && play.w > 50, JSON.stringify(play));
  // Left of its caption, the button's own green, as the desktop draws it (tests/desk).
  const [r, g, b] = await pixel(page, play.x + play.w * 0.08, play.y + play.h * 0.75);
  const green = [44, 160, 77];
  assert.ok([r, g, b].every((v, i) => Math.abs(v - green[i]) <= 24),
            `Play is green where it is: rgb(${r}, ${g}, ${b})`);
  const [sr, sg, sb] = await pixel(page, 20, 206);
  assert.notDeepEqual([sr, sg, sb], [r, g, b], 'the menu is more than one colour');
  await tap(page, '/Canvas/Main_Menu_Panel/Play');
  await until(page, 'visible /Canvas/Vehicle_Selection_Panel', 'true', 5);
  assert.equal(await ask(page, 'visible /Canvas/Main_Menu_Panel'), 'false');
  await page.close();
});

test('level 1 by touch, a finger on the gas pedal to the first stop: the passengers board', async () => {
  const page = await open(context);
  await until(page, 'scene', 'GameScene', 40);
  await toLevelOne(page);
  await tap(page, '/GamePlay_Canvas/Skip');
  await tap(page, '/GamePlay_Canvas/Kill_BTN');
  await until(page, 'visible /GamePlay_Canvas/Controls_Canvas', 'true', 10);
  // A finger held on the gas pedal, as long as it takes to roll into the stop.
  const release = await hold(page, '/GamePlay_Canvas/Controls_Canvas/Touch_Controls/Gas');
  await until(page, 'visible @GameManager.Levels[0]/#3/PickPassanger', 'false', 90);
  await release();
  assert.equal(await ask(page, 'visible @GameManager.Levels[0]/"Pissanger Drop Arrow 1"'), 'true');
  await until(page, 'visible @GameManager.Controls_Canvas', 'true', 60);
  await page.close();
});

test('a level the autopilot completes pays coins that a reload keeps, with the calendar', async () => {
  const page = await open(context, '&autopilot=1');
  await until(page, 'scene', 'GameScene', 40);
  const before = Number(await ask(page, 'store Points'));
  await toLevelOne(page);
  await until(page, 'visible @GP_Manager.Complete_Panel', 'true', 180);
  const paid = Number(await ask(page, 'store Points'));
  assert.ok(paid >= before + 100, `coins ${before} -> ${paid}`);
  await until(page, 'storage', 'saved', 10);
  await page.reload();
  await until(page, 'scene', 'GameScene', 40);
  assert.equal(Number(await ask(page, 'store Points')), paid);
  assert.equal(await ask(page, 'store level1'), '2');
  assert.equal(await ask(page, 'store DailyReward_CurrentDay'), '2');
  assert.equal(await ask(page, 'visible /Canvas/DailyRewardPanel'), 'false');
  await page.close();
  await context.close();
});

test('a browser that refuses IndexedDB still plays, in memory, with one warning', async () => {
  const refusing = await browser.newContext(phone);
  await refusing.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  const page = await open(refusing);
  await until(page, 'scene', 'GameScene', 40);
  assert.equal(await ask(page, 'storage'), 'in-memory');
  await tap(page, '/Canvas/DailyRewardPanel/Claim');
  await until(page, 'store Points', '100', 5);
  const warnings = page.lines.filter((l) => l.includes('refused its storage'));
  assert.equal(warnings.length, 1, page.lines.join('\n'));
  await refusing.close();
});
