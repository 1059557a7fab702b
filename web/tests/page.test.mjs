// The page in a real browser (Debian's chromium, headless): it loads, fails
// honestly, and runs the same bits as the module under node.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';

import {
  goldenHashAfter3000Frames, openReadyPage, pixelsOfColour, siteFolder, useSiteAndBrowser,
} from './site.mjs';

const live = useSiteAndBrowser();

describe('the page', () => {
  test('loads with the window\'s controls and no console error', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    for (const name of ['START', 'STOP', 'RESET', '<', '>']) {
      assert.ok(await page.getByRole('button', { name, exact: true }).isVisible(), name);
    }
    assert.equal(await page.textContent('#time'), '0');
    assert.equal(await page.textContent('#scale'), '5');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  // Where the window shows a blank picture and "label1" until START, the
  // page shows the starting scene, labels that read as values, and what to do.
  test('first shows the starting scene, what to do, and values in its labels', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    assert.match(await page.textContent('#diagnostic'), /^-?[0-9.e+-]+$/);
    assert.equal(await page.locator('#hint').textContent(), 'press START, or drag a disc');
    assert.ok(await page.locator('#hint').isVisible());
    assert.ok(await pixelsOfColour(page, [255, 0, 0], 10) > 100, 'no red disc drawn');
    await page.click('#start');
    assert.ok(await page.locator('#hint').isHidden());
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  // The canvas holds a device pixel per screen pixel whatever the window's
  // scale and the screen's pixel ratio: the picture stays sharp.
  for (const [width, height, ratio] of [[504, 572, 1], [504, 572, 2], [1200, 800, 1.5], [360, 640, 3]]) {
    test(`draws a device pixel per screen pixel in ${width} x ${height} at ratio ${ratio}`, async () => {
      const { page, errors } = await openReadyPage(live.browser, live.site.url, {
        viewport: { width, height }, deviceScaleFactor: ratio,
      });
      await page.evaluate(() => window.kornbel.frames(1));
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('picture');
        return { pixels: c.width, shown: c.getBoundingClientRect().width };
      });
      assert.ok(Math.abs(canvas.pixels - canvas.shown * ratio) <= 1, JSON.stringify(canvas));
      assert.deepEqual(errors, []);
      await page.context().close();
    });
  }

  test('says so in the page when the module cannot be loaded', async () => {
    const context = await live.browser.newContext();
    await context.route('**/kornbel.wasm', (route) => route.fulfill({ status: 404 }));
    const page = await context.newPage();
    await page.goto(live.site.url);
    const failure = page.locator('#failure');
    await failure.waitFor();
    assert.match(await failure.textContent(), /kornbel\.wasm could not be started/);
    await context.close();
  });

  test('says so in the page when the browser has no WebAssembly', async () => {
    const context = await live.browser.newContext();
    await context.addInitScript(() => { delete globalThis.WebAssembly; });
    const page = await context.newPage();
    await page.goto(live.site.url);
    const failure = page.locator('#failure');
    await failure.waitFor();
    assert.match(await failure.textContent(), /cannot run WebAssembly/);
    await context.close();
  });

  test('after 3000 frames the state has the WebAssembly golden hash', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    await page.evaluate(() => window.kornbel.frames(3000));
    assert.equal(await page.evaluate(() => window.kornbel.stateHash()), goldenHashAfter3000Frames);
    assert.equal(await page.textContent('#time'), '150');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  // The effect bits, the drawing calls' records, the text tables' metrics
  // and the zoom's span the page acts by are those of the module it serves.
  test('acts by the module\'s own constants', async () => {
    const createKornbel = createRequire(import.meta.url)(`${siteFolder}kornbel.js`);
    const kornbel = await createKornbel({ wasmBinary: fs.readFileSync(`${siteFolder}kornbel.wasm`) });
    const module = JSON.parse(kornbel.UTF8ToString(kornbel._kornbel_constants()));
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    const held = await page.evaluate(() => window.kornbel.constants());
    assert.deepEqual(held.effect, module.effect);
    assert.deepEqual(held.ops, module.ops);
    assert.equal(held.zoomSpan, module.zoomSpan);
    for (const [name, value] of Object.entries(module.textTable)) {
      assert.equal(held.textTable[name], value, name);
    }
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
