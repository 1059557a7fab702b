// Not by colour or mouse alone: the kinds' glyphs, on from the start in the
// page; a disc picked, held, moved and blasted from the keyboard; blasts that
// glow rather than flash where reduced motion is asked for.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openReadyPage, pagePoint, picture, pixelsOfColour, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();

const black = [0, 0, 0];
const blastOrange = [255, 120, 0];
const heldDisc = (page) => page.evaluate(() => window.kornbel.heldDisc());

async function pileAfter(frames, options) {
  const opened = await openReadyPage(live.browser, live.site.url, options);
  await opened.page.evaluate((count) => window.kornbel.frames(count), frames);
  return opened;
}

describe('for every player', () => {
  test('the kinds carry their glyphs from the start; K takes them away and back', async () => {
    const { page, errors } = await pileAfter(300);
    const marked = await picture(page);
    const markedBlack = await pixelsOfColour(page, black, 10);
    await page.keyboard.press('k');
    assert.ok(await pixelsOfColour(page, black, 10) < markedBlack);
    await page.keyboard.press('k');
    assert.equal(await picture(page), marked);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('J picks a disc, T holds it, the arrows move it, X blasts at it', async () => {
    const { page, errors } = await pileAfter(100);
    const plain = await picture(page);
    await page.keyboard.press('j');
    const ringed = await picture(page);
    assert.notEqual(ringed, plain);
    await page.keyboard.press('ArrowRight');
    assert.notEqual(await picture(page), ringed, 'the next disc is ringed');
    await page.keyboard.press('t');
    const start = await heldDisc(page);
    assert.ok(start);
    for (let i = 0; i < 6; ++i) await page.keyboard.press('ArrowUp');
    await page.evaluate(() => window.kornbel.frames(40));
    const lifted = await heldDisc(page);
    assert.ok(start.y - lifted.y > 30, `${JSON.stringify(start)} to ${JSON.stringify(lifted)}`);
    await page.keyboard.press('t');
    assert.equal(await heldDisc(page), null);
    assert.equal(await pixelsOfColour(page, blastOrange), 0);
    await page.keyboard.press('x');
    assert.ok(await pixelsOfColour(page, blastOrange) > 50);
    await page.keyboard.press('Escape');
    await page.keyboard.press('x');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('with reduced motion a blast glows faintly instead of flashing', async () => {
    for (const reducedMotion of ['no-preference', 'reduce']) {
      const { page, errors } = await pileAfter(100, { reducedMotion });
      const before = await picture(page);
      const at = await pagePoint(page, 225, 150);
      await page.mouse.click(at.x, at.y, { button: 'right' });
      assert.notEqual(await picture(page), before, reducedMotion);
      const bright = await pixelsOfColour(page, blastOrange);
      if (reducedMotion === 'reduce') assert.equal(bright, 0); else assert.ok(bright > 50);
      assert.deepEqual(errors, []);
      await page.context().close();
    }
  });
});
