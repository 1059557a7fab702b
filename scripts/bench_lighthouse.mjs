// The page's Lighthouse scores, mobile and desktop, measured in Debian's
// chromium on the page as `make web` builds it (build/web/), served from a
// local server: the median of a few runs of each, since the performance
// score is simulated from a trace that a busy machine slows. Prints the
// scores (0 to 100) and the performance metrics as JSON for
// scripts/bench_report.py.
//   node scripts/bench_lighthouse.mjs BUILD_WEB
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import { serveFolder } from '../web/serve.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node scripts/bench_lighthouse.mjs BUILD_WEB');
  process.exit(2);
}
const categories = ['performance', 'accessibility', 'best-practices'];
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
  'cumulative-layout-shift', 'speed-index'];

const repetitions = 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const served = await serveFolder(site);
const flags = ['--headless=new', '--disable-background-networking', '--disable-component-update',
  '--no-first-run', '--no-default-browser-check'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({ chromePath: '/usr/bin/chromium', chromeFlags: flags });
const figures = { lighthouse: '', repetitions, runs: {} };
try {
  for (const [name, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const results = [];
    for (let run = 0; run < repetitions; ++run) {
      const { lhr } = await lighthouse(served.url, {
        port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: categories,
      }, config);
      figures.lighthouse = lhr.lighthouseVersion;
      results.push(lhr);
    }
    // The run of the median performance score gives the metrics.
    const score = (lhr, category) => Math.round(lhr.categories[category].score * 100);
    const byPerformance = [...results].sort((a, b) => score(a, 'performance') - score(b, 'performance'));
    const middle = byPerformance[Math.floor(repetitions / 2)];
    figures.runs[name] = {
      scores: Object.fromEntries(categories.map((c) => [c, median(results.map((r) => score(r, c)))])),
      metrics: Object.fromEntries(metrics.map((m) => [m, middle.audits[m].displayValue])),
      failed: [...new Set(results.flatMap((lhr) => Object.values(lhr.audits)
        .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
        .map((a) => a.id)))],
    };
  }
} finally {
  await chrome.kill();
  served.server.close();
}
console.log(JSON.stringify(figures, null, 2));
