// The browser row of the benchmark report, measured in Debian's chromium,
// headless, on the page as `make web` builds it (build/web/) and on the
// benchmark's module (build/wasm/web/kornbel_bench.*):
// - the step alone and a frame (ten steps, the picture recorded and replayed
//   on a 450 x 450 canvas, read back so that the drawing is done) on the
//   native benchmark's settled 200-disc pile;
// - the first frame on screen after the page is requested from a local server;
// - the gzipped size of everything the page loads.
// Prints the figures as JSON for scripts/bench_report.py.
//   node scripts/bench_browser.mjs BUILD_WEB BENCH_MODULE_FOLDER
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser } from '../web/tests/site.mjs';
import { serveFolder } from '../web/serve.mjs';

const [site, moduleFolder] = process.argv.slice(2);
if (!site || !moduleFolder) {
  console.error('usage: node scripts/bench_browser.mjs BUILD_WEB BENCH_MODULE_FOLDER');
  process.exit(2);
}
const repetitions = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The page's folder with the benchmark's module beside it.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kornbel-bench-'));
fs.cpSync(site, folder, { recursive: true });
for (const name of ['kornbel_bench.js', 'kornbel_bench.wasm']) {
  fs.copyFileSync(path.join(moduleFolder, name), path.join(folder, name));
}
const served = await serveFolder(folder);
const browser = await launchBrowser();
const figures = { chromium: browser.version(), repetitions };

// First frame: a fresh context each time (nothing cached); when the page is
// ready it makes and draws a frame, and the frame is on screen at the next
// display refresh. Times from the request, in ms.
{
  const firstFrames = [];
  for (let r = 0; r < repetitions; ++r) {
    const context = await browser.newContext({ viewport: { width: 504, height: 572 } });
    const page = await context.newPage();
    await page.addInitScript(() => {
      // The page hands its console object over once it is ready.
      let kornbel;
      Object.defineProperty(window, 'kornbel', {
        get: () => kornbel,
        set: (value) => {
          kornbel = value;
          queueMicrotask(() => {
            kornbel.frames(1);
            requestAnimationFrame(() => { window.firstFrameMs = performance.now(); });
          });
        },
      });
    });
    await page.goto(served.url);
    await page.waitForFunction(() => window.firstFrameMs !== undefined);
    // performance.now() counts from the navigation's start.
    firstFrames.push(await page.evaluate(() => window.firstFrameMs));
    await context.close();
  }
  figures.first_frame_ms = median(firstFrames);
}

// Transfer size: every response of a page load, gzipped as a static server
// would send it.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  const bodies = [];
  page.on('response', (response) => bodies.push(response.body().then((body) => [response.url(), body])));
  await page.goto(served.url);
  await page.waitForSelector('html[data-ready="true"]');
  let raw = 0;
  let gzipped = 0;
  const files = {};
  for (const [url, body] of await Promise.all(bodies)) {
    const packed = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gzipped += packed;
    files[new URL(url).pathname.slice(1) || 'index.html'] = packed;
  }
  figures.transfer_bytes = raw;
  figures.transfer_gzip_bytes = gzipped;
  figures.transfer_files = files;
  await context.close();
}

// Step and frame on the settled pile, in the page's own canvas at the
// window's size.
{
  const context = await browser.newContext({ viewport: { width: 504, height: 572 } });
  const page = await context.newPage();
  await page.goto(served.url);
  await page.waitForSelector('html[data-ready="true"]');
  const measured = await page.evaluate(async (repetitions) => {
    await new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'kornbel_bench.js';
      script.onload = resolve;
      script.onerror = reject;
      document.head.append(script);
    });
    const { CanvasDraw } = await import('./canvas_draw.js');
    const bench = await createKornbelBench();
    const discs = bench._kornbel_bench_settle();
    const canvas = document.getElementById('picture');
    const side = canvas.width;
    const draw = new CanvasDraw(canvas, window.kornbel.constants());
    draw.ratio = side / 450;
    const context = canvas.getContext('2d');
    const frame = () => {
      const count = bench._kornbel_bench_frame(side, draw.ratio);
      draw.replay(new Float64Array(bench.HEAPF64.buffer, bench._kornbel_bench_numbers(), count), []);
      context.getImageData(0, 0, 1, 1);  // waits for the drawing to be done
    };
    // Batches long enough that the browser's coarse clock does not matter.
    const time = (run, count) => {
      const start = performance.now();
      run(count);
      return (performance.now() - start) * 1000 / count;
    };
    const steps = (count) => bench._kornbel_bench_steps(count);
    const frames = (count) => { for (let i = 0; i < count; ++i) frame(); };
    time(steps, 2000);
    time(frames, 50);
    const step = [];
    const frameUs = [];
    for (let r = 0; r < repetitions; ++r) {
      step.push(time(steps, 5000));
      frameUs.push(time(frames, 300));
    }
    return { discs, step, frameUs };
  }, repetitions);
  figures.discs = measured.discs;
  figures.step_us = median(measured.step);
  figures.frame_us = median(measured.frameUs);
  await context.close();
}

await browser.close();
served.server.close();
fs.rmSync(folder, { recursive: true, force: true });
console.log(JSON.stringify(figures, null, 2));
