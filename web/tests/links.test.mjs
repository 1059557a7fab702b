// Links and files cannot hurt the page: an address too long for any
// snapshot and a deflate bomb are refused at once, within bounds of time and
// memory; a long run of sound and refused links leaves room for the largest
// snapshot; a module that runs out of memory all the same says so and keeps
// the scene. Time bounds here are wide, for a busy machine: the figures
// measured are printed as diagnostics.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import zlib from 'node:zlib';

import { openReadyPage, sharedLink, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();

// Every snapshot opens within 4 MB; the page says so too.
const maxSnapshotBytes = 4 << 20;

const toBase64Url = (bytes) => Buffer.from(bytes).toString('base64url');
const linkOf = (text) => `#snapshot=${toBase64Url(zlib.deflateRawSync(Buffer.from(text)))}`;
const textOf = (link) =>
  zlib.inflateRawSync(Buffer.from(link.slice(link.indexOf('#snapshot=') + 10), 'base64url'))
    .toString();

// The snapshot `text` spread out to `bytes` bytes: a line per value and
// spaces at the end, as sound as it was.
function spreadOut(text, bytes) {
  const lines = text.replace(/,/g, ',\n    ');
  const end = lines.lastIndexOf('}');
  assert.ok(lines.length <= bytes);
  return lines.slice(0, end) + ' '.repeat(bytes - lines.length) + lines.slice(end);
}

// Kilobytes the renderer processes have held at most (Linux: VmHWM).
async function rendererPeakKb(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  let peak = 0;
  for (const { type, id } of processInfo) {
    if (type !== 'renderer') continue;
    try {
      const status = fs.readFileSync(`/proc/${id}/status`, 'utf8');
      peak = Math.max(peak, Number(/VmHWM:\s+(\d+)/.exec(status)[1]));
    } catch {
      // Gone meanwhile.
    }
  }
  return peak;
}

// Puts `link` (or, for a number, a link of that many characters) into the
// page's address and waits, a minute at most, until it is opened (the
// state's hash is `opens`) or refused. Returns the message, or '' when
// opened; the milliseconds the page took from the address's change to its
// message (or to the open state being seen), and those the browser took to
// change the address. Both grow with the address's length whatever the page
// does: the browser handles a new fragment on the page's thread after the
// page's listeners have run.
function openLink(page, link, opens = null) {
  return page.evaluate(async ({ link, opens }) => {
    const message = document.getElementById('message');
    message.hidden = true;
    const address = link.startsWith('#') ? link : `#snapshot=${'A'.repeat(Number(link))}`;
    let changed = 0;
    let told = 0;
    // A capturing listener at the window comes before the page's own; the
    // observer's callback runs as soon as the page shows its message.
    window.addEventListener('hashchange', () => { changed = performance.now(); },
                            { capture: true, once: true });
    const shown = new MutationObserver(() => {
      if (!message.hidden && !told) told = performance.now();
    });
    shown.observe(message, { attributes: true });
    const start = performance.now();
    location.hash = address;
    const browserMs = performance.now() - start;
    for (;;) {
      const waited = performance.now() - start;
      const done = !message.hidden ? message.textContent
        : opens && window.kornbel.stateHash() === opens ? ''
        : waited > 60000 ? `neither opened nor refused in ${waited.toFixed(0)} ms` : null;
      if (done !== null) {
        shown.disconnect();
        return { said: done, ms: Math.max(0, (told || performance.now()) - changed), browserMs };
      }
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
  }, { link, opens });
}

// A page with a moment of its own: its shared link and its state's hash.
async function sharedMoment(page, frames) {
  await page.evaluate((n) => window.kornbel.frames(n), frames);
  const link = await sharedLink(page);
  return { link, hash: await page.evaluate(() => window.kornbel.stateHash()) };
}

describe('links and files cannot hurt the page', () => {
  test('an address longer than any link is refused before it is decoded', async (t) => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    const before = await page.evaluate(() => window.kornbel.stateHash());

    // Past the longest link. The browser takes seconds to set a longer
    // address, before the page sees it, and refuses to go to one over 2 MB.
    const long = await openLink(page, String(6 << 20));
    assert.match(long.said, /longer than any snapshot's link/);
    assert.ok(long.said.length < 200);
    t.diagnostic(`6 MB address refused by the page in ${long.ms.toFixed(0)} ms ` +
                 `(the browser took ${long.browserMs.toFixed(0)} ms to set it)`);
    assert.ok(long.ms < 1000, `${long.ms} ms`);

    assert.equal(await page.evaluate(() => window.kornbel.stateHash()), before);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a deflate bomb is refused at once, within bounded memory', async (t) => {
    // A page of its own: the renderer's peak memory is this test's alone.
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    const before = await page.evaluate(() => window.kornbel.stateHash());
    // 256 MB of zeros packed into about 250 KB.
    const bomb = linkOf(Buffer.alloc(256 << 20));
    const burst = await openLink(page, bomb);
    assert.match(burst.said, /unpacks to more than any snapshot/);
    const peakMb = (await rendererPeakKb(live.browser)) / 1024;
    t.diagnostic(`deflate bomb (${bomb.length} characters) refused in ${burst.ms.toFixed(0)} ms; ` +
                 `renderer at most ${peakMb.toFixed(0)} MB`);
    assert.ok(burst.ms < 10000, `${burst.ms} ms`);
    assert.ok(peakMb < 300, `${peakMb} MB`);

    assert.equal(await page.evaluate(() => window.kornbel.stateHash()), before);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('after 100 sound and refused links, a sound 2 MB snapshot opens and runs', async (t) => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    const first = await sharedMoment(page, 300);
    const second = await sharedMoment(page, 100);
    const sound = [first, second];
    const unsound = textOf(first.link).replace('"version": 1', '"version": 99');
    const refused = [
      '#snapshot=not*base64',
      '#snapshot=AAAAAAAA',
      linkOf(textOf(first.link).slice(0, 1000)),
      linkOf(unsound),
      linkOf(Buffer.alloc(16 << 20)),
      linkOf(`[${'0,'.repeat(1 << 20)}0]`),
    ];
    const start = Date.now();
    for (let i = 0; i < 100; ++i) {
      if (i % 2 === 0) {
        const { link, hash } = sound[(i / 2) % 2];
        assert.equal((await openLink(page, link, hash)).said, '', `link ${i}`);
      } else {
        const { said } = await openLink(page, refused[((i - 1) / 2) % refused.length]);
        assert.match(said, /^This link's moment cannot be opened: ./, `link ${i}`);
      }
    }
    t.diagnostic(`100 links in ${Date.now() - start} ms`);

    const large = spreadOut(textOf(first.link), 2 << 20);
    const opened = await openLink(page, linkOf(large), first.hash);
    assert.equal(opened.said, '');
    t.diagnostic(`2 MB snapshot opened in ${opened.ms.toFixed(0)} ms`);
    await page.evaluate(() => window.kornbel.frames(100));
    assert.notEqual(await page.evaluate(() => window.kornbel.stateHash()), first.hash);
    const peakMb = (await rendererPeakKb(live.browser)) / 1024;
    t.diagnostic(`renderer at most ${peakMb.toFixed(0)} MB`);
    assert.ok(peakMb < 300, `${peakMb} MB`);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('the largest sound snapshot opens as a link and as a file', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    const moment = await sharedMoment(page, 400);
    const largest = spreadOut(textOf(moment.link), maxSnapshotBytes);
    await page.click('#reset');
    assert.equal((await openLink(page, linkOf(largest), moment.hash)).said, '');

    await page.click('#reset');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open')]);
    await chooser.setFiles({ name: 'largest.kornbel', mimeType: 'application/json',
                             buffer: Buffer.from(largest) });
    await page.waitForFunction((hash) => window.kornbel.stateHash() === hash, moment.hash);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a module out of memory says so over the picture and keeps the scene', async () => {
    const context = await live.browser.newContext();
    // A browser that will not give the module more memory than it starts with.
    await context.addInitScript(() => {
      WebAssembly.Memory.prototype.grow = () => { throw new RangeError('no more memory'); };
    });
    const page = await context.newPage();
    await page.goto(live.site.url);
    await page.waitForSelector('html[data-ready="true"]');
    const moment = await sharedMoment(page, 200);

    const { said } = await openLink(page, linkOf(`[${'0,'.repeat(3 << 19)}0]`));
    assert.match(said, /not enough memory to open it here; the scene is as it was/);
    assert.equal(await page.evaluate(() => window.kornbel.stateHash()), moment.hash);
    assert.equal(await page.textContent('#time'), '10');
    await page.evaluate(() => window.kornbel.frames(20));
    assert.equal(await page.textContent('#time'), '11');
    assert.equal((await openLink(page, '#snapshot=AAAAAAAA')).said.length > 0, true);
    await context.close();
  });
});
