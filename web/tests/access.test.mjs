// The page for keyboards and screen readers: every control reached by Tab
// with a visible focus, what happens said in words, and axe-core finding no
// violation in any of the page's states.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';

import { openReadyPage, screens, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const said = (page, pattern) => page.waitForFunction(
  (source) => new RegExp(source).test(document.getElementById('said').textContent), pattern.source);

describe('the keyboard', () => {
  test('Tab reaches every control, each with a visible focus', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    await page.click('#menu-button');
    const shown = await page.evaluate(() => [...document.querySelectorAll('button, select')]
      .filter((b) => b.getClientRects().length > 0 && !b.closest('[hidden]')).map((b) => b.title));
    const reached = new Set();
    for (let i = 0; i < shown.length + 2; ++i) {
      await page.keyboard.press('Tab');
      const focus = await page.evaluate(() => {
        const e = document.activeElement;
        const style = getComputedStyle(e);
        return { title: e.title, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
      });
      if (!focus.title) continue;
      assert.ok(focus.outline !== 'none' && focus.width >= 2, JSON.stringify(focus));
      reached.add(focus.title);
    }
    assert.deepEqual([...reached].sort(), [...shown].sort());
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('each button\'s tooltip names its key', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    const titles = await page.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll('button[data-key]')].map((b) => [b.textContent.trim(), b.title])));
    const expected = { START: /\(Space\)$/, '<': /\(\+ or <, wheel up\)$/, chains: /\(F\)$/, '?': /\(H or F1\)$/,
                       max: /\(1 2 3 4\)$/, big: /\(L\)$/, home: /\(Home, middle double-click\)$/ };
    for (const [label, pattern] of Object.entries(expected)) assert.match(titles[label], pattern, label);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('the words', () => {
  test('start, stop, bursts and the counts are said', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    await page.keyboard.press(' ');
    await said(page, /started/);
    await page.keyboard.press(' ');
    await said(page, /stopped/);
    await page.keyboard.press('i');
    await said(page, /info panel on, \d+ discs(: [^;]+)?; \d+ bonds; \d+ blasts/);
    for (let frames = 0; frames < 20000 && await page.evaluate(() => window.kornbel.burst()) === 0; frames += 200) {
      await page.evaluate(() => window.kornbel.frames(200));
    }
    await said(page, /(one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|\d+) .*discs? burst/);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('the page\'s help names no key the page leaves to the browser; on touch it shows the gestures and buttons', async () => {
    const helpTexts = async (options) => {
      const { page, errors } = await openReadyPage(live.browser, live.site.url, options);
      await page.keyboard.press('h');
      const texts = await page.evaluate(() => window.kornbel.drawnTexts());
      await page.keyboard.press('i');
      const info = await page.evaluate(() => window.kornbel.drawnTexts());
      assert.deepEqual(errors, []);
      await page.context().close();
      return { texts, info };
    };
    const desktop = await helpTexts(screens['desktop 1920 x 1080']);
    assert.ok(desktop.texts.includes('Space') && desktop.texts.includes('L'), desktop.texts.join('|'));
    const phone = await helpTexts(screens['phone 390 x 844']);
    for (const { texts, info } of [desktop, phone]) {
      assert.ok(!texts.some((t) => /Ctrl\+[QW]|close the window/.test(t)), texts.join('|'));
      assert.ok(!info.some((t) => /1 ms/.test(t)), info.join('|'));
    }
    for (const shown of ['START, STOP', 'drag a finger', 'long press', '?', 'chains', 'big', '1×, 3×, 10×, max']) {
      assert.ok(phone.texts.includes(shown), `${shown} not in ${phone.texts.join('|')}`);
    }
    assert.ok(!phone.texts.some((t) => /^(Space|Escape|Ctrl\+.|F|H or F1)$/.test(t)), phone.texts.join('|'));
  });
});

describe('axe-core', () => {
  const states = {
    stopped: async () => {},
    running: async (page) => { await page.click('#start'); },
    help: async (page) => { await page.keyboard.press('h'); },
    info: async (page) => { await page.keyboard.press('i'); },
    menu: async (page) => { await page.click('#menu-button'); },
  };
  for (const screen of ['desktop 1920 x 1080', 'phone 390 x 844']) {
    test(`${screen}: no violation when stopped, running, with help, info or the menu`, async () => {
      const { page, errors } = await openReadyPage(live.browser, live.site.url, screens[screen]);
      await page.addScriptTag({ path: axePath });
      for (const [state, enter] of Object.entries(states)) {
        await enter(page);
        const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
        assert.deepEqual(violations, [], state);
        await page.keyboard.press('Escape');
        if (await page.evaluate(() => window.kornbel.running())) await page.click('#stop');
      }
      assert.deepEqual(errors, []);
      await page.context().close();
    });
  }
});
