// The graph panel in the page: G and the menu's graph button show it and
// take it away, its lines and labels are drawn, it follows single frames and
// steps back while stopped, and on phones it lies whole within the picture
// on screen.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  openReadyPage, panelExtent, picture, pixelsOfColour, screens, tapPanelWhole,
  useSiteAndBrowser,
} from './site.mjs';

const live = useSiteAndBrowser();

const graphBit = 32;
const overlays = (page) => page.evaluate(() => window.kornbel.overlays());
// The blue and the bluish green of the energy's and the contacts' lines,
// colours no disc has.
const lineBlue = [0, 114, 178];
const lineGreen = [0, 158, 115];

async function pileAfter(frames, options) {
  const opened = await openReadyPage(live.browser, live.site.url, options);
  await opened.page.evaluate((count) => window.kornbel.frames(count), frames);
  return opened;
}

describe('the graph panel', () => {
  test('G and the graph button show it, drawn and labelled, and take it away', async () => {
    const { page, errors } = await pileAfter(300);
    const plain = await picture(page);
    await page.keyboard.press('g');
    assert.equal(await overlays(page) & graphBit, graphBit);
    const shown = await picture(page);
    assert.notEqual(shown, plain);
    assert.ok(await pixelsOfColour(page, lineBlue, 30) > 100, 'the blue lines');
    assert.ok(await pixelsOfColour(page, lineGreen, 30) > 100, 'the green lines');
    const texts = await page.evaluate(() => window.kornbel.drawnTexts());
    for (const label of ['total', 'gravity', 'translation', 'rotation', 'springs', 'contacts', 'time, s']) {
      assert.ok(texts.includes(label), label);
    }
    assert.ok(texts.some((t) => t.startsWith('energy')) && texts.some((t) => t.startsWith('coordination')) &&
              texts.some((t) => t.startsWith('largest contact force')), texts.join('|'));

    // Stopped, a single frame extends it and a step back takes the frame off.
    await page.keyboard.press('n');
    assert.notEqual(await picture(page), shown);
    await page.keyboard.press('Backspace');
    assert.equal(await picture(page), shown);

    await page.keyboard.press('g');
    assert.equal(await overlays(page) & graphBit, 0);
    assert.equal(await picture(page), plain);

    // The menu's button: pressed while the panel shows, the menu making way.
    const button = page.locator('#menu button[data-key="G"]');
    await page.click('#menu-button');
    assert.match(await button.getAttribute('title'), /\(G\)$/);
    await button.click();
    assert.equal(await button.getAttribute('aria-pressed'), 'true');
    assert.equal(await page.locator('#menu').isHidden(), true);
    assert.equal(await picture(page), shown);
    await page.click('#menu-button');
    await button.click();
    assert.equal(await button.getAttribute('aria-pressed'), 'false');
    assert.equal(await picture(page), plain);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('on phones either way up it lies whole within the picture on screen', async () => {
    const logical = await panelExtent(live.browser, live.site.url, 'g');
    assert.ok(logical.width > 150 && logical.height > 150, JSON.stringify(logical.whole));

    for (const name of ['phone 390 x 844', 'phone landscape 844 x 390', 'small phone 320 x 480',
      'small phone landscape 480 x 320']) {
      const options = screens[name];
      const { page, errors } = await pileAfter(300, options);
      await tapPanelWhole(page, name, 'G', graphBit, logical);
      // And the picture itself on screen.
      const screen = await page.evaluate(() => {
        const r = document.getElementById('picture').getBoundingClientRect();
        return { x: r.x, y: r.y, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight };
      });
      assert.ok(screen.x >= -0.5 && screen.y >= -0.5 && screen.right <= screen.width + 0.5 &&
                screen.bottom <= screen.height + 0.5, `${name}: ${JSON.stringify(screen)}`);
      assert.deepEqual(errors, [], name);
      await page.context().close();
    }
  });
});
