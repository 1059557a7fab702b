// The module under node: the same bits as in the browser.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { goldenHashAfter3000Frames, siteFolder } from './site.mjs';

async function loadModule() {
  const createKornbel = createRequire(import.meta.url)(`${siteFolder}kornbel.js`);
  // Handed its bytes, the loader needs no fetch (which node's cannot do on a path).
  return createKornbel({ wasmBinary: fs.readFileSync(`${siteFolder}kornbel.wasm`) });
}

test('3000 frames give the WebAssembly golden hash; a reset sets the time back', async () => {
  const kornbel = await loadModule();
  for (let i = 0; i < 3000; ++i) kornbel._kornbel_frame();
  assert.equal(kornbel.UTF8ToString(kornbel._kornbel_state_hash()), goldenHashAfter3000Frames);
  assert.equal(kornbel.UTF8ToString(kornbel._kornbel_time_text()), '150');
  kornbel._kornbel_reset();
  assert.equal(kornbel.UTF8ToString(kornbel._kornbel_time_text()), '0');
});
