// Draws the page's PNG icons (web/site/icon-192.png and icon-512.png, for
// its web app manifest) from web/site/icon.svg in headless chromium, on the
// page's background. Run it after changing the icon: node scripts/web_icons.mjs
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../web/tests/site.mjs';

const site = new URL('../web/site/', import.meta.url);
const svg = fs.readFileSync(new URL('icon.svg', site), 'utf8');
const browser = await launchBrowser();
for (const side of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: side, height: side } });
  await page.setContent(`<body style="margin:0;background:#f0f0f0">
    <img style="display:block;width:${side}px;height:${side}px"
         src="data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}"></body>`);
  const file = fileURLToPath(new URL(`icon-${side}.png`, site));
  await page.screenshot({ path: file });
  console.log(`wrote ${file}`);
  await page.close();
}
await browser.close();
