// The mouse, touch and the keys over the page's picture: they hold, blast,
// zoom and pace as in the window.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openReadyPage, pagePoint, pixelsOfColour, touchScreenOf, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();

// A hand-set blast's ring is orange.
const blastOrange = [255, 120, 0];
// A point in the air of the box, above the pile.
const air = { x: 225, y: 150 };

// A page with the pile of 100 frames on its picture, stopped; touch on for
// the touch tests.
async function pileAfter100Frames(options) {
  const opened = await openReadyPage(live.browser, live.site.url, options);
  await opened.page.evaluate(() => window.kornbel.frames(100));
  return opened;
}

// A point inside a disc of the picture, in its logical pixels: a little
// below the topmost pixel of yellow fill (a colour only discs have).
function pointInADisc(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 0) {
        const pixel = i / 4;
        const ratio = canvas.width / 450;
        return { x: (pixel % canvas.width) / ratio, y: Math.floor(pixel / canvas.width) / ratio + 6 };
      }
    }
    throw new Error('no disc in the picture');
  });
}

// Input events reach the page at its next refresh: wait for what they do.
const scaleShows = (page, text) =>
  page.waitForFunction((t) => document.getElementById('scale').textContent === t, text);
const heldDisc = (page) => page.evaluate(() => window.kornbel.heldDisc());
const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);


describe('the pointer', () => {
  test('a left drag holds a disc at the pointer and lets it go', async () => {
    const { page, errors } = await pileAfter100Frames();
    const disc = await pointInADisc(page);
    const from = await pagePoint(page, disc.x, disc.y);
    const to = await pagePoint(page, air.x, air.y);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 5 });
    await page.evaluate(() => window.kornbel.frames(60));
    assert.ok(distance(await heldDisc(page), air) < 3, JSON.stringify(await heldDisc(page)));
    await page.mouse.up();
    assert.equal(await heldDisc(page), null);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a flick throws the held disc by the events\' own times; held still, it is let go at rest', async () => {
    // Right of the drops' way, in the air.
    const aside = { x: 300, y: 150 };
    for (const flick of [true, false]) {
      const { page, errors } = await pileAfter100Frames();
      const disc = await pointInADisc(page);
      // The events are made in the page, so their times are the page's own:
      // the flick's last moves come within a few milliseconds of the
      // release, the still pointer's 100 ms before it.
      const heldThere = await page.evaluate(({ disc, aside, flick }) => {
        const canvas = document.getElementById('picture');
        const rect = canvas.getBoundingClientRect();
        const fire = (type, p) => canvas.dispatchEvent(new PointerEvent(type, {
          pointerId: 1, pointerType: 'mouse', isPrimary: true, bubbles: true, button: 0,
          buttons: type === 'pointerup' ? 0 : 1,
          clientX: rect.left + p.x * rect.width / 450, clientY: rect.top + p.y * rect.height / 450,
        }));
        fire('pointerdown', disc);
        fire('pointermove', aside);
        window.kornbel.frames(40);  // the disc follows to the pointer and rests there
        const held = window.kornbel.heldDisc();
        for (let k = 1; k <= 4; ++k) fire('pointermove', { x: aside.x, y: aside.y - 10 * k });
        const wait = performance.now() + (flick ? 0 : 100);
        while (performance.now() < wait);
        fire('pointerup', { x: aside.x, y: aside.y - 40 });
        window.kornbel.frames(6);
        fire('pointerdown', held);  // where it was let go
        return window.kornbel.heldDisc() !== null;
      }, { disc, aside, flick });
      assert.equal(heldThere, !flick, flick ? 'thrown away' : 'let go at rest');
      assert.deepEqual(errors, []);
      await page.context().close();
    }
  });

  test('a right click sets off a blast', async () => {
    const { page, errors } = await pileAfter100Frames();
    assert.equal(await pixelsOfColour(page, blastOrange), 0);
    const at = await pagePoint(page, air.x, air.y);
    await page.mouse.click(at.x, at.y, { button: 'right' });
    assert.ok(await pixelsOfColour(page, blastOrange) > 50);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('the wheel zooms a step per notch, in and out', async () => {
    const { page, errors } = await pileAfter100Frames();
    const at = await pagePoint(page, air.x, air.y);
    await page.mouse.move(at.x, at.y);
    await page.mouse.wheel(0, -100);
    await scaleShows(page, '7.5');
    await page.mouse.wheel(0, 200);
    await scaleShows(page, '3.33333333333333');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a trackpad pinch (the wheel with Control) off the picture zooms the picture', async () => {
    const { page, errors } = await pileAfter100Frames();
    const taken = await page.evaluate(() => {
      const pinch = new WheelEvent('wheel', { deltaY: -100, ctrlKey: true, clientX: 1, clientY: 1,
                                              bubbles: true, cancelable: true });
      return !document.body.dispatchEvent(pinch);
    });
    assert.ok(taken, 'the browser would zoom the page');
    await scaleShows(page, '7.5');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a Shift drag moves the view and holds no disc', async () => {
    const { page, errors } = await pileAfter100Frames();
    await page.keyboard.press('+');
    const before = await page.evaluate(() => document.getElementById('picture').toDataURL());
    const disc = await pointInADisc(page);
    const from = await pagePoint(page, disc.x, disc.y);
    await page.keyboard.down('Shift');
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + 40, from.y - 40, { steps: 4 });
    assert.equal(await heldDisc(page), null);
    await page.mouse.up();
    await page.keyboard.up('Shift');
    assert.notEqual(await page.evaluate(() => document.getElementById('picture').toDataURL()), before);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('touch', () => {
  const touchScreen = { hasTouch: true, isMobile: true, viewport: { width: 504, height: 572 } };

  test('a long press sets off a blast, a short tap does not', async () => {
    const { page, errors } = await pileAfter100Frames(touchScreen);
    const touch = await touchScreenOf(page);
    const at = await pagePoint(page, air.x, air.y);
    await touch('touchStart', [at]);
    await touch('touchEnd', []);
    await page.waitForTimeout(700);
    assert.equal(await pixelsOfColour(page, blastOrange), 0);
    await touch('touchStart', [at]);
    // Held until the blast shows (for up to 5 s), however late a busy
    // machine runs the page's timer.
    for (let tries = 0; tries < 50 && await pixelsOfColour(page, blastOrange) === 0; ++tries) {
      await page.waitForTimeout(100);
    }
    await touch('touchEnd', []);
    assert.ok(await pixelsOfColour(page, blastOrange) > 50);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a one-finger drag holds a disc', async () => {
    const { page, errors } = await pileAfter100Frames(touchScreen);
    const touch = await touchScreenOf(page);
    const disc = await pointInADisc(page);
    const from = await pagePoint(page, disc.x, disc.y);
    await touch('touchStart', [from]);
    for (let k = 1; k <= 5; ++k) await touch('touchMove', [{ x: from.x, y: from.y - 10 * k }]);
    await page.waitForFunction(() => window.kornbel.heldDisc() !== null);
    await touch('touchEnd', []);
    await page.waitForFunction(() => window.kornbel.heldDisc() === null);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('spreading two fingers zooms in, pinching zooms out', async () => {
    const { page, errors } = await pileAfter100Frames(touchScreen);
    const touch = await touchScreenOf(page);
    const c = await pagePoint(page, air.x, air.y);
    const fingers = (gap) => [{ x: c.x - gap, y: c.y, id: 1 }, { x: c.x + gap, y: c.y, id: 2 }];
    await touch('touchStart', fingers(20));
    for (const gap of [25, 30, 35]) await touch('touchMove', fingers(gap));
    await scaleShows(page, '7.5');
    for (const gap of [25, 15, 10]) await touch('touchMove', fingers(gap));
    await scaleShows(page, '3.33333333333333');
    await touch('touchEnd', []);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('the keys', () => {
  test('Ctrl+C copies the picture, in device pixels', async () => {
    const { page, errors } = await pileAfter100Frames();
    // The clipboard is the machine's, which other tests write too: what the
    // page hands it is kept in the page instead.
    await page.evaluate(() => {
      navigator.clipboard.write = async (items) => { window.copied = items; };
    });
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => window.copied !== undefined);
    const copied = await page.evaluate(async () => {
      const image = await createImageBitmap(await window.copied[0].getType('image/png'));
      const canvas = document.getElementById('picture');
      return [image.width, image.height, canvas.width, canvas.height];
    });
    assert.deepEqual(copied.slice(0, 2), copied.slice(2));
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('1 to 4 set the pace, Space starts and stops', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    assert.equal(await page.evaluate(() => window.kornbel.pace()), 2);
    for (const key of ['1', '3', '4', '2']) {
      await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => window.kornbel.pace()), Number(key));
    }
    await page.keyboard.press(' ');
    assert.ok(await page.evaluate(() => window.kornbel.running()));
    await page.keyboard.press(' ');
    assert.ok(!(await page.evaluate(() => window.kornbel.running())));
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
