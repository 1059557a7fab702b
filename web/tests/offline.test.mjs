// The page as an installable web app: its manifest and icons, and a service
// worker that keeps it running with no network.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openReadyPage, useSiteAndBrowser } from './site.mjs';

const live = useSiteAndBrowser();

describe('offline', () => {
  test('the manifest names the app, shows it standalone and has 192 and 512 px icons', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    const manifest = await page.evaluate(async () => {
      const href = document.querySelector('link[rel="manifest"]').href;
      const json = await (await fetch(href)).json();
      const sizes = [];
      for (const icon of json.icons.filter((i) => i.type === 'image/png')) {
        const image = await createImageBitmap(await (await fetch(new URL(icon.src, href))).blob());
        sizes.push([icon.sizes, `${image.width}x${image.height}`]);
      }
      return { name: json.name, display: json.display, sizes };
    });
    assert.equal(manifest.name, 'Kornbel');
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.sizes, [['192x192', '192x192'], ['512x512', '512x512']]);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('once loaded, the page loads and runs with the network gone', async () => {
    const { page, errors } = await openReadyPage(live.browser, live.site.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.context().setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(() => window.kornbel.frames(20));
    assert.equal(await page.textContent('#time'), '1');
    await page.click('#start');
    await page.waitForFunction(() => document.getElementById('time').textContent !== '1');
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
