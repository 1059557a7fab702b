// What the page's picture shows as the buttons and keys run, stop, step,
// reset and lay the overlays over it: checked by the canvas's pixels.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { openReadyPage, picture, screenshotFile, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();

// A page with the pile of `frames` frames on its picture, stopped.
async function pageAfter(frames, options) {
  const opened = await openReadyPage(live.browser, live.site.url, options);
  await opened.page.evaluate((count) => window.kornbel.frames(count), frames);
  return opened;
}

const time = (page) => page.textContent('#time');

describe('the picture', () => {
  test('START moves the discs, STOP freezes them', async () => {
    const { page, errors } = await pageAfter(1);
    const start = await picture(page);
    await page.click('#start');
    await page.waitForFunction(() => document.getElementById('time').textContent !== '0.05');
    const moving = await picture(page);
    assert.notEqual(moving, start);
    await page.click('#stop');
    const [stopped, stoppedTime] = [await picture(page), await time(page)];
    await page.waitForTimeout(300);
    assert.equal(await picture(page), stopped);
    assert.equal(await time(page), stoppedTime);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('N makes one frame while stopped', async () => {
    const { page, errors } = await pageAfter(20);
    const before = await picture(page);
    await page.keyboard.press('n');
    assert.equal(await time(page), '1.05');
    assert.notEqual(await picture(page), before);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  // Each overlay changes the picture; turning it off gives the same pixels
  // as before.
  for (const [key, what] of [['f', 'force chains'], ['i', 'info panel'], ['h', 'help'], ['F1', 'help']]) {
    test(`${key} shows the ${what} and hides it again`, async () => {
      const { page, errors } = await pageAfter(300);
      const plain = await picture(page);
      await page.keyboard.press(key);
      assert.notEqual(await picture(page), plain);
      await page.keyboard.press(key);
      assert.equal(await picture(page), plain);
      assert.deepEqual(errors, []);
      await page.context().close();
    });
  }

  test('RESET restores the start: the same state and the same next frame', async () => {
    const fresh = await pageAfter(0);
    const freshHash = await fresh.page.evaluate(() => window.kornbel.stateHash());
    await fresh.page.keyboard.press('n');
    const firstFrame = await picture(fresh.page);
    await fresh.page.context().close();

    const { page, errors } = await pageAfter(400);
    await page.keyboard.press('+');
    await page.click('#reset');
    assert.equal(await page.evaluate(() => window.kornbel.stateHash()), freshHash);
    assert.equal(await page.textContent('#scale'), '5');
    await page.keyboard.press('n');
    assert.equal(await time(page), '0.05');
    assert.equal(await picture(page), firstFrame);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  // The README's picture of the page, at the window's size: the pile with
  // its force chains.
  test('shows the pile with its force chains (the README\'s screenshot)', async () => {
    const { page, errors } = await pageAfter(1200, { viewport: { width: 504, height: 572 } });
    await page.keyboard.press('f');
    fs.mkdirSync(path.dirname(screenshotFile), { recursive: true });
    await page.screenshot({ path: screenshotFile });
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
