// Save, open, share and going back in the page, in a real browser: a moment
// comes back exactly, and what is broken is refused with a message and
// changes nothing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { openReadyPage, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();
let folder;

before(() => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kornbel-snapshot-'));
});

after(() => {
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

const frames = (page, count) => page.evaluate((n) => window.kornbel.frames(n), count);
const stateHash = (page) => page.evaluate(() => window.kornbel.stateHash());

// Where the page stands: its state and its labels.
async function moment(page) {
  return {
    hash: await stateHash(page),
    time: await page.textContent('#time'),
    scale: await page.textContent('#scale'),
  };
}

async function newPage(url = live.site.url) {
  return openReadyPage(live.browser, url, { acceptDownloads: true });
}

// A moment that is not the starting scene: discs dropped and bonded, zoomed.
async function pageWithMoment() {
  const opened = await newPage();
  await frames(opened.page, 400);
  await opened.page.click('#bigger');
  return opened;
}

describe('a moment in the page', () => {
  test('shared as a link, opens in a new page as it was and runs on the same', async () => {
    const { page, errors } = await pageWithMoment();
    await page.click('#share');
    await page.locator('#message').waitFor();
    const link = page.url();
    assert.match(link, /#snapshot=[A-Za-z0-9_-]+$/);
    const shared = await moment(page);

    const other = await newPage(link);
    assert.deepEqual(await moment(other.page), shared);
    await frames(page, 50);
    await frames(other.page, 50);
    assert.equal(await stateHash(other.page), await stateHash(page));
    assert.deepEqual([...errors, ...other.errors], []);
    await other.page.context().close();
    await page.context().close();
  });

  test('saved with Ctrl+S, opened with Ctrl+O in another page as it was', async () => {
    const { page, errors } = await pageWithMoment();
    const saved = await moment(page);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.keyboard.press('Control+s'),
    ]);
    assert.equal(download.suggestedFilename(), 'moment.kornbel');
    const file = path.join(folder, 'moment.kornbel');
    await download.saveAs(file);

    const other = await newPage();
    // The browser hands the file chooser over only once Playwright has asked
    // it to, which a key press can overtake: ask before the frames' round trip.
    const chosen = other.page.waitForEvent('filechooser');
    await frames(other.page, 30);
    await other.page.keyboard.press('Control+o');
    const chooser = await chosen;
    await chooser.setFiles(file);
    await other.page.waitForFunction((hash) => window.kornbel.stateHash() === hash, saved.hash);
    assert.deepEqual(await moment(other.page), saved);
    assert.deepEqual([...errors, ...other.errors], []);
    await other.page.context().close();
    await page.context().close();
  });

  test('broken links and files are refused with a message and change nothing', async () => {
    const { page, errors } = await pageWithMoment();
    const before = await moment(page);
    // The snapshot's text, cut short, compressed as a share would.
    const cutShort = await page.evaluate(async () => {
      const text = new TextEncoder().encode('{"format": "kornbel-snapshot", "version": 1, "blo');
      const packed = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
      const bytes = new Uint8Array(await new Response(packed).arrayBuffer());
      return btoa(String.fromCharCode(...bytes)).replace(/\+/g, '-').replace(/\//g, '_')
        .replace(/=+$/, '');
    });
    const links = [
      ['#snapshot=not*base64', /not base64url/],
      ['#snapshot=AAAAAAAA', /cut short or damaged/],
      [`#snapshot=${cutShort}`, /link's moment cannot be opened: ./],
    ];
    for (const [fragment, said] of links) {
      await page.evaluate((f) => { location.hash = f; }, fragment);
      await page.locator('#message').waitFor();
      assert.match(await page.textContent('#message'), said, fragment);
      assert.deepEqual(await moment(page), before, fragment);
      await page.click('#message');
    }

    const broken = path.join(folder, 'broken.kornbel');
    fs.writeFileSync(broken, '{"format": "kornbel-snapshot", "version": 99}');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open')]);
    await chooser.setFiles(broken);
    await page.locator('#message').waitFor();
    assert.match(await page.textContent('#message'), /^broken\.kornbel cannot be opened: ./);
    assert.deepEqual(await moment(page), before);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('the back button goes back one frame', async () => {
    const { page } = await newPage();
    await frames(page, 99);
    const earlier = await stateHash(page);
    await frames(page, 1);
    await page.click('#back');
    assert.equal(await stateHash(page), earlier);
    await page.context().close();
  });
});
