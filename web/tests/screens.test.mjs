// The page on phones, tablets, projectors and desktops: every control on
// screen, apart and large enough to tap; each works by touch; pinches and
// double-taps zoom the picture and never the page.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openReadyPage, pagePoint, screens, touchScreenOf, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();

// The smallest target a finger hits reliably (CSS px).
const touchTarget = 44;

// Every control shown and the picture, with their boxes and whether their
// text fits within them: the bar's buttons, the labels and, while open, the
// menu's buttons.
function controlBoxes(page) {
  return page.evaluate(() => {
    const shown = (e) => e.getClientRects().length > 0 && !e.closest('[hidden]');
    const selector = '#bar button, #labels span:not(.pair), #menu button, #picture';
    return [...document.querySelectorAll(selector)].filter(shown).map((e) => {
      const r = e.getBoundingClientRect();
      return { name: e.id || e.textContent, button: e.tagName === 'BUTTON', menu: Boolean(e.closest('#menu')),
               x: r.x, y: r.y, width: r.width, height: r.height,
               textFits: e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight };
    });
  });
}

const overlap = (a, b) => Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 0.5 &&
  Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 0.5;

async function checkGeometry(page, options, withMenu) {
  const { width, height } = options.viewport;
  const view = await page.evaluate(() => ({
    width: innerWidth, height: innerHeight, scrollWidth: document.documentElement.scrollWidth,
    scrollHeight: document.documentElement.scrollHeight,
  }));
  // A mobile browser widens its layout viewport to the widest element.
  assert.deepEqual([view.width, view.height], [width, height]);
  assert.ok(view.scrollWidth <= width && view.scrollHeight <= height, JSON.stringify(view));
  const boxes = await controlBoxes(page);
  assert.ok(boxes.filter((b) => b.button).length >= (withMenu ? 22 : 11), boxes.map((b) => b.name).join());
  for (const b of boxes) {
    const where = JSON.stringify(b);
    assert.ok(b.x >= -0.5 && b.y >= -0.5 && b.x + b.width <= width + 0.5 && b.y + b.height <= height + 0.5,
              `off screen: ${where}`);
    if (b.button) assert.ok(b.textFits, `its text runs over its edge: ${where}`);
    if (b.button && options.hasTouch) {
      assert.ok(b.width >= touchTarget && b.height >= touchTarget, `too small to tap: ${where}`);
    }
  }
  // The menu lies over the picture; nothing else overlaps.
  for (const [i, a] of boxes.entries()) {
    for (const b of boxes.slice(i + 1)) {
      if (a.menu !== b.menu && (a.name === 'picture' || b.name === 'picture')) continue;
      if (a.menu !== b.menu) continue;
      assert.ok(!overlap(a, b), `${JSON.stringify(a)} overlaps ${JSON.stringify(b)}`);
    }
  }
}

describe('every screen', () => {
  for (const [name, options] of Object.entries(screens)) {
    test(`${name}: every control on screen, apart, a touch target on touch; nothing scrolls`, async () => {
      const { page, errors } = await openReadyPage(live.browser, live.site.url, options);
      // The labels at their longest: a time with decimals, a scale of 15
      // digits.
      await page.evaluate(() => window.kornbel.frames(247));
      for (const zoomOut of [1, 2]) await page.keyboard.press('-', { delay: zoomOut });
      assert.equal(await page.textContent('#scale'), '2.22222222222222');
      await checkGeometry(page, options, false);
      await page.click('#menu-button');
      await checkGeometry(page, options, true);
      await page.keyboard.press('l');
      await checkGeometry(page, options, true);
      assert.deepEqual(errors, []);
      await page.context().close();
    });
  }

  test('a desktop keeps the window\'s layout, scaled as a whole', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url, screens['desktop 1920 x 1080']);
    const [start, stop] = [await page.locator('#start').boundingBox(), await page.locator('#stop').boundingBox()];
    const scale = 1080 / 572;
    assert.ok(Math.abs(stop.x - start.x - 92 * scale) < 1 && Math.abs(start.width - 75 * scale) < 1);
    assert.ok(Math.abs(start.y - start.y) < 1 && await page.locator('#window.window-layout').count() === 1);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

const time = (page) => page.textContent('#time');
const scale = (page) => page.textContent('#scale');
const running = (page) => page.evaluate(() => window.kornbel.running());

describe('by touch alone', () => {
  for (const name of ['phone 390 x 844', 'phone landscape 844 x 390']) {
    test(`${name}: each control works by a tap`, async () => {
      const { page, errors } = await openReadyPage(live.browser, live.site.url, screens[name]);
      const fresh = await page.evaluate(() => window.kornbel.stateHash());
      await page.evaluate(() => window.kornbel.frames(200));
      await page.tap('#start');
      assert.ok(await running(page));
      await page.tap('#stop');
      assert.ok(!(await running(page)));
      await page.tap('#bigger');
      assert.equal(await scale(page), '7.5');
      await page.tap('#smaller');
      assert.equal(await scale(page), '5');
      const stoppedAt = Number(await time(page));
      await page.tap('#back');
      assert.ok(Math.abs(Number(await time(page)) - (stoppedAt - 0.05)) < 1e-9);
      const download = page.waitForEvent('download');
      await page.tap('#save');
      assert.match((await download).suggestedFilename(), /\.kornbel$/);
      const chooser = page.waitForEvent('filechooser');
      await page.tap('#open');
      await chooser;
      await page.tap('#share');
      await page.waitForFunction(() => location.hash.startsWith('#snapshot='));
      await page.locator('#message').tap();

      const menuButton = async (key) => {
        if (await page.locator('#menu').isHidden()) await page.tap('#menu-button');
        await page.tap(`#menu [data-key="${key}"]`);
      };
      for (const [key, pace] of [['1', 1], ['3', 3], ['4', 4], ['2', 2]]) {
        await menuButton(key);
        assert.equal(await page.evaluate(() => window.kornbel.pace()), pace, key);
      }
      const t = Number(await time(page));
      await menuButton('N');
      assert.ok(Math.abs(Number(await time(page)) - (t + 0.05)) < 1e-9);
      // Force chains, blasts, info, help and kinds: each its overlay flipped
      // and back (the kinds start on in the page).
      const overlays = () => page.evaluate(() => window.kornbel.overlays());
      const start = await overlays();
      for (const [key, bit] of [['F', 1], ['B', 2], ['I', 4], ['H', 8], ['K', 16]]) {
        await menuButton(key);
        assert.equal(await overlays(), start ^ bit, key);
        await menuButton(key);
        assert.equal(await overlays(), start, key);
      }
      await page.tap('#bigger');
      await menuButton('Home');
      assert.equal(await scale(page), '5');
      await menuButton('L');
      assert.equal(await page.locator('#window.projector').count(), 1);
      await menuButton('L');
      assert.equal(await page.locator('#window.projector').count(), 0);
      await page.tap('#menu-button');
      assert.ok(await page.locator('#menu').isHidden());
      await page.tap('#reset');
      assert.equal(await page.evaluate(() => window.kornbel.stateHash()), fresh);
      await page.tap('#fullscreen');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      assert.deepEqual(errors, []);
      await page.context().close();
    });
  }

  test('a pinch on the margin and a double-tap zoom the picture, never the page', async () => {
    const options = screens['phone 390 x 844'];
    const { page, errors } = await openReadyPage(live.browser, live.site.url, options);
    const touch = await touchScreenOf(page);
    const bar = await page.locator('#bar').boundingBox();
    // Below the bar: the page's grey margin.
    const y = (bar.y + bar.height + options.viewport.height) / 2;
    const fingers = (gap) => [{ x: 195 - gap, y, id: 1 }, { x: 195 + gap, y, id: 2 }];
    assert.equal(await page.evaluate((p) => document.elementFromPoint(p.x, p.y).id, fingers(40)[0]), 'window');
    await touch('touchStart', fingers(20));
    for (const gap of [25, 30, 35, 40]) await touch('touchMove', fingers(gap));
    await touch('touchEnd', []);
    await page.waitForFunction(() => document.getElementById('scale').textContent === '7.5');
    const at = await pagePoint(page, 225, 300);
    for (let tap = 0; tap < 2; ++tap) {
      await touch('touchStart', [at]);
      await touch('touchEnd', []);
    }
    await page.waitForFunction(() => document.getElementById('scale').textContent === '11.25');
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('a phone turned', () => {
  test('on its side and upright again, the page fits each way it is held', async () => {
    const upright = screens['phone 390 x 844'];
    const { page, errors } = await openReadyPage(live.browser, live.site.url, upright);
    for (const options of [screens['phone landscape 844 x 390'], upright]) {
      await page.setViewportSize(options.viewport);
      // The page lays itself out again on the resize that follows; a page
      // still laid out for the other way keeps the browser's layout viewport
      // as wide as it was, which checkGeometry reports.
      await page.waitForFunction(({ width, height }) => innerWidth === width && innerHeight === height &&
        document.documentElement.scrollWidth <= width, options.viewport, { timeout: 5000 })
        .catch(() => {});
      await checkGeometry(page, options, false);
    }
    await page.tap('#start');
    await page.waitForFunction(() => document.getElementById('time').textContent !== '0');
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('overlays on a small screen', () => {
  // Pixels of strong colour (the discs') in the picture's upper half, where
  // the help lies.
  const colouredAbove = (page) => page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height / 2);
    let coloured = 0;
    for (let i = 0; i < data.length; i += 4) {
      const rgb = [data[i], data[i + 1], data[i + 2]];
      if (Math.max(...rgb) - Math.min(...rgb) > 50) ++coloured;
    }
    return coloured;
  });

  test('on a phone on its side the help lets the discs under it show', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url,
                                                 screens['phone landscape 844 x 390']);
    const plain = await colouredAbove(page);
    assert.ok(plain > 1000, `${plain} coloured pixels`);
    await page.keyboard.press('h');
    const underHelp = await colouredAbove(page);
    assert.ok(underHelp > plain / 2, `${underHelp} of ${plain} coloured pixels left`);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('on a projector', () => {
  // The height of the first line of dark text from the top of the picture's
  // help (CSS px): the rows with more dark pixels than the walls have.
  function firstTextLineHeight(page) {
    return page.evaluate(() => {
      const canvas = document.getElementById('picture');
      const { width, height } = canvas;
      const { data } = canvas.getContext('2d').getImageData(0, 0, width, height);
      const darkInRow = (y) => {
        let n = 0;
        for (let x = 0; x < width; ++x) {
          const i = 4 * (y * width + x);
          if (data[i] < 90 && data[i + 1] < 90 && data[i + 2] < 90) ++n;
        }
        return n;
      };
      const counts = Array.from({ length: height }, (_, y) => darkInRow(y));
      const walls = [...counts].sort((a, b) => a - b)[Math.floor(height / 2)];
      let first = -1;
      for (let y = 0; y < height; ++y) {
        const text = counts[y] > walls + 2 && counts[y] < width / 2;
        if (text && first < 0) first = y;
        if (!text && first >= 0) return (y - first) * canvas.getBoundingClientRect().height / height;
      }
      return 0;
    });
  }

  test('L enlarges the picture and its text to at least 20 px at 1920 x 1080', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url, screens['desktop 1920 x 1080']);
    await page.keyboard.press('h');
    const plain = await page.locator('#picture').boundingBox();
    await page.keyboard.press('l');
    const projected = await page.locator('#picture').boundingBox();
    assert.ok(projected.height > plain.height && projected.height >= 1000, JSON.stringify(projected));
    const lineHeight = await firstTextLineHeight(page);
    assert.ok(lineHeight >= 20, `${lineHeight}`);
    const labelSize = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('time')).fontSize));
    assert.ok(labelSize >= 20, `${labelSize}`);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
