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

const constantsOf = (kornbel) => JSON.parse(kornbel.UTF8ToString(kornbel._kornbel_constants()));
const key = (kornbel, name) => kornbel.ccall('kornbel_key', 'number', ['string', 'number'], [name, 0]);

// Every kind of drawing call in one frame, walked by the module's record
// lengths alone: each record starts with a known opcode, its items are
// counted where its head says, its texts exist, and the last record ends
// where the numbers do.
test('the module\'s record lengths walk a frame with every kind of call', async () => {
  const kornbel = await loadModule();
  const { ops } = constantsOf(kornbel);
  ops.forEach((record, code) => assert.equal(record.code, code));
  for (let i = 0; i < 400; ++i) kornbel._kornbel_frame();
  for (const name of ['F', 'B', 'I', 'H', 'G']) key(kornbel, name);
  kornbel._kornbel_set_picture(900, 2);
  assert.equal(kornbel._kornbel_blast_at(225, 120), 1);
  for (let i = 0; i < 3; ++i) kornbel._kornbel_frame();
  assert.equal(kornbel._kornbel_blast_at(225, 60), 1);
  // The disc nearest the floor's middle, found by trying the picture's points.
  let held = false;
  for (let y = 445; y > 300 && !held; y -= 3) held = kornbel._kornbel_grab_at(225, y, 0) === 1;
  assert.ok(held, 'no disc to hold');
  kornbel._kornbel_grab_move(240, 200, 10);

  const count = kornbel._kornbel_draw();
  const numbers = new Float64Array(kornbel.HEAPF64.buffer, kornbel._kornbel_drawn_numbers(), count);
  const texts = kornbel._kornbel_drawn_text_count();
  const seen = new Set();
  let i = 0;
  while (i < count) {
    const record = ops[numbers[i]];
    assert.ok(record, `unknown opcode ${numbers[i]} at ${i}`);
    seen.add(record.name);
    const items = record.item > 0 ? numbers[i + record.head] : 0;
    assert.ok(Number.isInteger(items) && items >= 0, `${record.name} at ${i} counts ${items}`);
    if (record.name === 'textTable') {
      for (let k = 0; k < 2 * items; ++k) assert.ok(numbers[i + 1 + record.head + k] < texts);
    }
    i += 1 + record.head + record.item * items;
  }
  assert.equal(i, count);
  assert.deepEqual([...seen].sort(), ops.map((record) => record.name).sort());
});

// The bits an action returns are those the module names: each key's effect
// is the set of named bits the page acts on.
test('the module\'s effect bits name what each action changed', async () => {
  const kornbel = await loadModule();
  const { effect, zoomSpan } = constantsOf(kornbel);
  const bits = (...names) => names.reduce((sum, name) => sum | effect[name], 0);
  const cases = [
    ['Space', bits('timing')],
    ['+', bits('zoom')],
    ['N', 0],  // running: no single frame
    ['Space', bits('timing')],
    ['N', bits('frame')],
    ['I', bits('picture')],
    ['Ctrl+S', bits('save')],
    ['Ctrl+O', bits('open')],
    ['Ctrl+C', bits('copy')],
    ['Ctrl+E', bits('exportData')],
    ['L', bits('projector')],
    ['R', bits('timing', 'zoom')],
  ];
  for (const [name, expected] of cases) assert.equal(key(kornbel, name), expected, name);
  assert.equal(new Set(Object.values(effect)).size, Object.keys(effect).length);

  // The zoom's span: that many steps out from the inmost zoom reach the
  // outmost, and one more changes nothing.
  while (key(kornbel, '+') !== 0);
  for (let k = 0; k < zoomSpan; ++k) assert.equal(key(kornbel, '-'), bits('zoom'), `step ${k}`);
  assert.equal(key(kornbel, '-'), 0);
});
