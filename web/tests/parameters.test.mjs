// The parameters in the page: P shows the panel over the picture, the arrows
// change a value, which acts on the frames after it and travels in the
// shared link; a link carrying a value out of range is refused, the scene
// untouched; P again gives back the plain picture. On phones either way up
// the menu's parameters button shows the panel whole within the picture,
// with steps a finger works it by.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import zlib from 'node:zlib';

import {
  openReadyPage, panelExtent, picture, screens, sharedLink, tapPanelWhole, useSiteAndBrowser,
} from './site.mjs';

const live = useSiteAndBrowser();

const linkOf = (text) =>
  `#snapshot=${Buffer.from(zlib.deflateRawSync(Buffer.from(text))).toString('base64url')}`;
const textOf = (link) =>
  zlib.inflateRawSync(Buffer.from(link.slice(link.indexOf('#snapshot=') + 10), 'base64url'))
    .toString();

// Shares the page's moment and returns the snapshot's text; the keys go to
// the picture again afterwards.
async function sharedText(page) {
  const link = await sharedLink(page);
  await page.evaluate(() => document.activeElement.blur());
  return textOf(link);
}

describe('parameters in the page', () => {
  test('P and an arrow change gravity, which travels in the link; a bad value is refused',
       async () => {
         const { page, errors } = await openReadyPage(live.browser, live.site.url);
         await page.evaluate(() => window.kornbel.frames(100));
         const plain = await picture(page);
         assert.match(await sharedText(page), /"version": 1,/);

         await page.keyboard.press('p');
         const panel = await picture(page);
         assert.notEqual(panel, plain);
         await page.keyboard.press('ArrowRight');  // gravity, the first row, up a step
         assert.notEqual(await picture(page), panel);
         const tuned = await sharedText(page);
         assert.match(tuned, /"version": 3,/);
         // 9.80665 + 0.5, however the module writes it.
         assert.equal(Number(/"gravity": ([^,]+),/.exec(tuned)[1]), 9.80665 + 0.5);

         // Out of range in a link: refused with the reason, nothing changed.
         const before = await page.evaluate(() => window.kornbel.stateHash());
         await page.evaluate(() => { document.getElementById('message').hidden = true; });
         await page.evaluate((link) => { location.hash = link; },
                             linkOf(tuned.replace(/"gravity": [^,]+/, '"gravity": 50')));
         await page.locator('#message').waitFor();
         assert.match(await page.locator('#message').textContent(),
                      /cannot be opened: .*gravity = 50 is outside 4 to 12/);
         assert.equal(await page.evaluate(() => window.kornbel.stateHash()), before);

         await page.keyboard.press('s');
         await page.keyboard.press('p');
         assert.equal(await picture(page), plain);
         assert.deepEqual(errors, []);
         await page.context().close();
       });

  test('on phones either way up the menu\'s button shows the panel whole within the picture',
       async () => {
    const logical = await panelExtent(live.browser, live.site.url, 'p');
    assert.ok(logical.width > 100 && logical.height > 100, JSON.stringify(logical.whole));

    for (const name of ['phone 390 x 844', 'phone landscape 844 x 390', 'small phone 320 x 480',
      'small phone landscape 480 x 320']) {
      const { page, errors } = await openReadyPage(live.browser, live.site.url, screens[name]);
      await page.evaluate(() => window.kornbel.frames(300));
      await tapPanelWhole(page, name, 'P', 64, logical);
      // A finger works the panel with the steps over the picture's foot: five
      // touch targets in a row, apart, within the picture.
      const rects = await page.$$eval('#picture, #steps button', (elements) => elements.map((e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }));
      const [canvas, ...steps] = rects;
      assert.equal(steps.length, 5, name);
      steps.forEach((s, i) => {
        const where = `${name}: step ${i} ${JSON.stringify(s)} in ${JSON.stringify(canvas)}`;
        assert.ok(s.right - s.left >= 44 && s.bottom - s.top >= 44, where);
        assert.ok(s.left >= canvas.left && s.top >= canvas.top && s.right <= canvas.right &&
                  s.bottom <= canvas.bottom, where);
        if (i > 0) assert.ok(s.left >= steps[i - 1].right, where);
      });
      const panel = await picture(page);
      await page.tap('#steps button[data-step="Down"]');
      await page.tap('#steps button[data-step="Right"]');  // friction disc-disc, a step up
      assert.notEqual(await picture(page), panel, name);
      await page.tap('#steps button[data-step="Up"]');
      await page.tap('#steps button[data-step="S"]');
      assert.equal(await picture(page), panel, name);
      await page.tap('#menu-button');
      await page.tap('#menu button[data-key="P"]');
      assert.equal(await page.locator('#steps').isHidden(), true, name);
      assert.deepEqual(errors, [], name);
      await page.context().close();
    }
  });
});
