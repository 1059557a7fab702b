// One moment, one future, whichever front end runs it: a snapshot saved by
// the native kornbel-run runs on in the page to the hash kornbel-run prints,
// and one saved by the page runs on natively to the page's hash. The page's
// data export is kornbel-run's, number for number.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { openReadyPage, useSiteAndBrowser } from './site.mjs';

// `make test-web` builds it (the play preset: no Qt needed).
const kornbelRun = fileURLToPath(new URL('../../build/play/run/kornbel-run', import.meta.url));

const live = useSiteAndBrowser();
let folder;

before(() => {
  if (!fs.existsSync(kornbelRun)) throw new Error(`no ${kornbelRun}: run make test-web`);
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kornbel-across-'));
});

after(() => {
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// kornbel-run's printed hash, in the page's spelling.
function runNatively(...args) {
  return `0x${execFileSync(kornbelRun, args, { encoding: 'utf8' }).trim()}`;
}

// A text's words, numbers as their values: the module and the native build
// may spell a double differently ("0.1" or "0.10000000000000001").
const words = (text) => text.split(/[\s,]+/).map((w) => (Number.isNaN(Number(w)) ? w : Number(w)));

const frames = (page, count) => page.evaluate((n) => window.kornbel.frames(n), count);
const stateHash = (page) => page.evaluate(() => window.kornbel.stateHash());

describe('a moment across front ends', () => {
  test('saved by kornbel-run, runs 1000 frames in the page to kornbel-run\'s hash', async () => {
    const file = path.join(folder, 'native.kornbel');
    // A moment with discs dropped, bonded and burst.
    runNatively('--frames', '900', '--save', file);
    const opened = runNatively('--open', file, '--hash');
    const after1000 = runNatively('--open', file, '--frames', '1000', '--hash');

    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    // The browser hands the file chooser over only once Playwright has asked
    // it to, which a key press can overtake: a round trip between the two.
    const chosen = page.waitForEvent('filechooser');
    await page.evaluate(() => window.kornbel.running());
    await page.keyboard.press('Control+o');
    await (await chosen).setFiles(file);
    await page.waitForFunction((hash) => window.kornbel.stateHash() === hash, opened);
    assert.equal(await page.evaluate(() => window.kornbel.running()), false);
    await frames(page, 1000);
    assert.equal(await stateHash(page), after1000);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('saved by the page, runs 1000 frames in kornbel-run to the page\'s hash', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url,
      { acceptDownloads: true });
    await frames(page, 700);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.keyboard.press('Control+s'),
    ]);
    const file = path.join(folder, 'page.kornbel');
    await download.saveAs(file);
    const saved = await stateHash(page);
    await frames(page, 1000);

    assert.equal(runNatively('--open', file, '--hash'), saved);
    assert.equal(runNatively('--open', file, '--frames', '1000', '--hash'), await stateHash(page));
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('the page exports the data kornbel-run exports of the same moment', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url,
      { acceptDownloads: true });
    await frames(page, 900);
    const [saved] = await Promise.all([
      page.waitForEvent('download'),
      page.keyboard.press('Control+s'),
    ]);
    const file = path.join(folder, 'export.kornbel');
    await saved.saveAs(file);

    // Ctrl+E opens the menu at the choice of format.
    await page.keyboard.press('Control+e');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'export');
    assert.equal(await page.isHidden('#menu'), false);

    const formats = [
      ['Discs (CSV)', 'csv', ['kornbel.csv']],
      ['Contacts (CSV)', 'contacts-csv', ['kornbel.csv']],
      ['VTK PolyData (VTP)', 'vtp', ['kornbel.vtp']],
      ['LAMMPS data and input', 'lammps', ['kornbel.data', 'kornbel.in']],
    ];
    for (const [title, format, names] of formats) {
      const downloads = [];
      const taken = new Promise((resolve) => {
        page.on('download', function take(download) {
          downloads.push(download);
          if (downloads.length === names.length) {
            page.off('download', take);
            resolve();
          }
        });
      });
      await page.selectOption('#export', { label: title });
      await taken;
      assert.deepEqual(downloads.map((d) => d.suggestedFilename()), names);
      const native = path.join(folder, format);
      fs.mkdirSync(native, { recursive: true });
      const stem = path.join(native, format === 'lammps' ? 'kornbel' : 'out');
      execFileSync(kornbelRun, ['--open', file, '--export', format, '--out', stem]);
      for (const download of downloads) {
        const name = download.suggestedFilename();
        const mine = format === 'lammps' ? path.join(native, name) : stem;
        const theirs = path.join(folder, `page-${format}-${name}`);
        await download.saveAs(theirs);
        assert.deepEqual(words(fs.readFileSync(theirs, 'utf8')), words(fs.readFileSync(mine, 'utf8')),
          name);
      }
      // The choice goes back to its prompt, ready for the next.
      assert.equal(await page.inputValue('#export'), '');
    }
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
