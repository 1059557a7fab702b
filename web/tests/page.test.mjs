// The page in a real browser: Debian's chromium, headless.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { goldenHashAfter3000Frames, launchBrowser, openPage, serveSite } from './site.mjs';

let browser;
let site;

before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

async function openReadyPage(options) {
  const opened = await openPage(browser, site.url, options);
  await opened.page.waitForSelector('html[data-ready="true"]');
  return opened;
}

describe('the page', () => {
  test('loads with the window\'s controls and no console error', async () => {
    const { page, errors } = await openReadyPage();
    for (const name of ['START', 'STOP', 'RESET', '<', '>']) {
      assert.ok(await page.getByRole('button', { name, exact: true }).isVisible(), name);
    }
    assert.equal(await page.textContent('#time'), '0');
    assert.equal(await page.textContent('#diagnostic'), 'label1');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('says so in the page when the module cannot be loaded', async () => {
    const context = await browser.newContext();
    await context.route('**/kornbel.wasm', (route) => route.fulfill({ status: 404 }));
    const page = await context.newPage();
    await page.goto(site.url);
    const failure = page.locator('#failure');
    await failure.waitFor();
    assert.match(await failure.textContent(), /kornbel\.wasm could not be started/);
    await context.close();
  });

  test('says so in the page when the browser has no WebAssembly', async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => { delete globalThis.WebAssembly; });
    const page = await context.newPage();
    await page.goto(site.url);
    const failure = page.locator('#failure');
    await failure.waitFor();
    assert.match(await failure.textContent(), /cannot run WebAssembly/);
    await context.close();
  });

  test('after 3000 frames the state has the WebAssembly golden hash', async () => {
    const { page, errors } = await openReadyPage();
    await page.evaluate(() => window.kornbel.frames(3000));
    assert.equal(await page.evaluate(() => window.kornbel.stateHash()), goldenHashAfter3000Frames);
    assert.equal(await page.textContent('#time'), '150');
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
