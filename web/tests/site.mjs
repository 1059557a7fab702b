// What the page's tests share: the built site, its golden hash and a headless
// Debian chromium driven by playwright-core (no browser is downloaded).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveFolder } from '../serve.mjs';

// `make web` builds the folder the tests serve.
export const siteFolder = fileURLToPath(new URL('../../build/web/', import.meta.url));

// Where the browser tests leave the page's screenshot (the README shows a copy
// of it, docs/web_page.png).
export const screenshotFile = fileURLToPath(
  new URL('../../build/screenshots/web_page.png', import.meta.url));

// The state's hash after 3000 frames from a fresh start. The core computes its
// own sine, cosine and arc tangent, so this holds in node, in every browser
// and natively (`kornbel-run --frames 3000 --hash` prints it).
export const goldenHashAfter3000Frames = '0x043981d9f6ebf462';

const chromiumPath = '/usr/bin/chromium';

export async function launchBrowser() {
  if (!fs.existsSync(chromiumPath)) {
    throw new Error(`no ${chromiumPath}: install Debian's chromium (make test does)`);
  }
  const args = [
    // No update checks, field trials or other background traffic: the test
    // machine has no network but the page's own server.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-domain-reliability',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    '--metrics-recording-only',
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath, headless: true, args });
}

// Serves the built site for the length of a test suite.
export async function serveSite() {
  if (!fs.existsSync(`${siteFolder}index.html`)) {
    throw new Error(`no ${siteFolder}index.html: run make web first`);
  }
  return serveFolder(siteFolder);
}

// The site served and chromium launched before a test file's tests, both
// closed after them: the returned object holds `site` and `browser` once
// they are up.
export function useSiteAndBrowser() {
  const live = {};
  before(async () => {
    live.site = await serveSite();
    live.browser = await launchBrowser();
  });
  after(async () => {
    await live.browser?.close();
    live.site?.server.close();
  });
  return live;
}

// A page of the site with every console error and uncaught exception kept.
export async function openPage(browser, url, options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  return { page, errors };
}

// A page of the site once its module has loaded.
export async function openReadyPage(browser, url, options) {
  const opened = await openPage(browser, url, options);
  await opened.page.waitForSelector('html[data-ready="true"]');
  return opened;
}

// Shares the page's moment and returns the address's new fragment once the
// page has put it there. The share compresses off the page's thread and may
// end after a message already shown is seen, so the address is what tells.
export async function sharedLink(page) {
  const before = await page.evaluate(() => {
    document.getElementById('message').hidden = true;
    return location.href;
  });
  await page.click('#share');
  await page.waitForFunction((old) => location.href !== old, before);
  await page.locator('#message').waitFor();
  return page.evaluate(() => location.hash);
}

// The canvas's pixels, as a PNG data URL: equal strings, equal pictures.
export function picture(page) {
  return page.evaluate(() => document.getElementById('picture').toDataURL());
}

// How many of the canvas's pixels have the colour [r, g, b] give or take
// `within` in each channel (antialiased edges blend into their neighbours).
export function pixelsOfColour(page, [r, g, b], within = 40) {
  return page.evaluate(({ r, g, b, within }) => {
    const canvas = document.getElementById('picture');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (Math.abs(data[i] - r) <= within && Math.abs(data[i + 1] - g) <= within &&
          Math.abs(data[i + 2] - b) <= within) ++count;
    }
    return count;
  }, { r, g, b, within });
}

// The page's point of the picture's logical pixel (x, y), for the mouse.
export async function pagePoint(page, x, y) {
  const box = await page.locator('#picture').boundingBox();
  return { x: box.x + x * box.width / 450, y: box.y + y * box.height / 450 };
}

// Screens the page is tried on: phones and a tablet as their browsers
// present themselves (a mobile layout viewport, touch, 2 or 3 device pixels
// per CSS pixel), the smallest and largest screens, and desktops.
const mobile = { isMobile: true, hasTouch: true };
export const screens = {
  'phone 390 x 844': { ...mobile, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  'phone 360 x 780': { ...mobile, viewport: { width: 360, height: 780 }, deviceScaleFactor: 3 },
  'phone landscape 844 x 390': { ...mobile, viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
  'small phone 320 x 480': { ...mobile, viewport: { width: 320, height: 480 }, deviceScaleFactor: 2 },
  'small phone landscape 480 x 320': { ...mobile, viewport: { width: 480, height: 320 }, deviceScaleFactor: 2 },
  'tablet 820 x 1180': { ...mobile, viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2 },
  'touch screen 3840 x 2160': { ...mobile, viewport: { width: 3840, height: 2160 }, deviceScaleFactor: 2 },
  'desktop 1920 x 1080': { viewport: { width: 1920, height: 1080 } },
  'desktop 3840 x 2160': { viewport: { width: 3840, height: 2160 } },
  'desktop 320 x 480': { viewport: { width: 320, height: 480 } },
};

// Touch through the browser's own input, as a touch screen sends it:
// touch(type, points) with the page's points of the fingers down.
export async function touchScreenOf(page) {
  const session = await page.context().newCDPSession(page);
  return (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
}

// The box around the canvas pixels that differ between two frames, in
// canvas pixels, with the canvas's size.
export function changedBox(page, before) {
  return page.evaluate(async (beforeUrl) => {
    const canvas = document.getElementById('picture');
    const image = new Image();
    image.src = beforeUrl;
    await image.decode();
    const scratch = new OffscreenCanvas(canvas.width, canvas.height);
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const old = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const now = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
    for (let i = 0; i < now.length; i += 4) {
      if (now[i] === old[i] && now[i + 1] === old[i + 1] && now[i + 2] === old[i + 2]) continue;
      const x = (i / 4) % canvas.width;
      const y = Math.floor(i / 4 / canvas.width);
      [left, top] = [Math.min(left, x), Math.min(top, y)];
      [right, bottom] = [Math.max(right, x), Math.max(bottom, y)];
    }
    return { left, top, width: right - left + 1, height: bottom - top + 1, side: canvas.width };
  }, before);
}

// A panel's extent in logical pixels of the picture: shown by `key` over
// 300 frames' pile on a desktop at one device pixel per logical pixel.
export async function panelExtent(browser, url, key) {
  const { page } = await openReadyPage(browser, url, screens['desktop 1920 x 1080']);
  await page.evaluate(() => window.kornbel.frames(300));
  const before = await picture(page);
  await page.keyboard.press(key);
  const whole = await changedBox(page, before);
  await page.context().close();
  return { whole, width: whole.width * 450 / whole.side, height: whole.height * 450 / whole.side };
}

// Shows a panel by its button in the menu, by touch, and checks that it is
// as large as `logical` (panelExtent) within a pixel or two at the page's
// ratio, and not cut off by the picture's edges; returns its box.
export async function tapPanelWhole(page, name, key, bit, logical) {
  const plain = await picture(page);
  await page.tap('#menu-button');
  await page.tap(`#menu button[data-key="${key}"]`);
  assert.equal(await page.evaluate(() => window.kornbel.overlays()) & bit, bit, name);
  const box = await changedBox(page, plain);
  const ratio = box.side / 450;
  assert.ok(Math.abs(box.width / ratio - logical.width) <= 2 &&
            Math.abs(box.height / ratio - logical.height) <= 2,
            `${name}: ${JSON.stringify(box)} against ${JSON.stringify(logical)}`);
  assert.ok(box.left >= 0 && box.top >= 0 && box.left + box.width <= box.side &&
            box.top + box.height <= box.side, name);
  return box;
}
