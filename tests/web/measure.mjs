// Figures of the browser build in headless Chromium at a phone's size (scripts/measure-web):
// the bytes of a first visit as a server with gzip sends them (and what brotli would make of the
// same files), the time to the first frame on a first visit and on a reload from the service
// worker, the main thread's time per frame during the hint panel's shuffle, and memory.
// Prints one JSON object. PICTILE_SITE is the site folder; PICTILE_ROUNDS the rounds (5).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { launch, launchProfile, open, phone } from './harness.mjs';
import { serve } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.PICTILE_SITE;
const assets = process.env.PICTILE_ASSETS;
const rounds = Number(process.env.PICTILE_ROUNDS || 5);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : null;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : null;
};
const folderBytes = (folder) => fs.readdirSync(folder, { recursive: true })
  .map((name) => fs.statSync(path.join(folder, name)))
  .filter((stat) => stat.isFile())
  .reduce((sum, stat) => sum + stat.size, 0);
const code = (file) => /\.(js|wasm|html)$/.test(file);

async function firstFrame(page) {
  await page.locator('#status').waitFor({ state: 'hidden', timeout: 60000 });
  return page.evaluate(() => performance.getEntriesByName('pictile-first-frame')[0].startTime);
}

const browser = await launch();
const server = await serve([site, path.join(here, 'scripts')], { gzip: true });
const figures = {};
try {
  // A first visit: what the page loads and what the service worker then keeps, in a browser
  // whose cache is on disk.
  {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pictile-measure-'));
    const context = await launchProfile(profile, phone);
    const game = await open(context);
    await game.page.goto(server.url);
    await firstFrame(game.page);
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    const byFile = {};
    for (const { path: file, bytes } of server.sent) byFile[file] = (byFile[file] || 0) + bytes;
    const sum = (keep) => Object.entries(byFile).filter(([file]) => keep(file)).reduce((s, [, b]) => s + b, 0);
    const files = fs.readdirSync(site, { recursive: true }).filter((f) => fs.statSync(path.join(site, f)).isFile());
    const brotli = (keep) => files.filter(keep).reduce((s, f) => s + zlib.brotliCompressSync(fs.readFileSync(path.join(site, f)), {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: fs.statSync(path.join(site, f)).size },
    }).length, 0);
    figures.firstVisit = {
      requests: server.sent.length,
      gzipBytes: { code: sum(code), all: sum(() => true) },
      brotliBytes: { code: brotli(code), all: brotli(() => true) },
      siteBytes: folderBytes(site),
      assetBytes: assets ? folderBytes(assets) : null,
      byFile,
    };
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // The first frame: a first visit with nothing kept, and a reload through the service worker.
  {
    const cold = [];
    const warm = [];
    for (let round = 0; round < rounds; round++) {
      const context = await browser.newContext(phone);
      const game = await open(context);
      await game.page.goto(server.url);
      cold.push(await firstFrame(game.page));
      await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
      await game.page.reload();
      warm.push(await firstFrame(game.page));
      await context.close();
    }
    figures.firstFrameMs = { firstVisit: median(cold), reload: median(warm), rounds, all: { cold, warm } };
  }

  // The shuffle: the main thread's share of each animation frame between the script's two dumps.
  {
    const context = await browser.newContext(phone);
    const game = await open(context);
    await game.page.goto(`${server.url}?script=measure-shuffle.txt`);
    await game.waitForLine(/^scene \d+$/, { timeout: 60000 });
    await browser.startTracing(game.page, { categories: ['devtools.timeline'] });
    const from = game.lines.length;
    await game.waitForLine(/^scene \d+$/, { from, timeout: 60000 });
    const trace = JSON.parse((await browser.stopTracing()).toString());
    const events = trace.traceEvents || trace;
    const main = events.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain');
    const frames = events
      .filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' && (!main || (e.pid === main.pid && e.tid === main.tid)))
      .map((e) => e.dur / 1000);
    const span = frames.length ? (events.filter((e) => e.name === 'FireAnimationFrame').at(-1).ts -
      events.find((e) => e.name === 'FireAnimationFrame').ts) / 1e6 : 0;
    figures.shuffleFrameMs = {
      frames: frames.length,
      perSecond: span > 0 ? Number(((frames.length - 1) / span).toFixed(1)) : null,
      median: median(frames),
      p95: percentile(frames, 0.95),
      max: frames.length ? Math.max(...frames) : null,
    };
    const cdp = await context.newCDPSession(game.page);
    await cdp.send('Performance.enable');
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    figures.memoryBytes = {
      wasmHeap: await game.page.evaluate(() => self.Module?.HEAP8?.buffer.byteLength ?? null),
      jsHeapUsed: metrics.JSHeapUsedSize ?? null,
      jsHeapTotal: metrics.JSHeapTotalSize ?? null,
    };
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
const mb = (bytes) => (bytes / 1e6).toFixed(2);
const visit = figures.firstVisit;
const ms = (value) => (value === null ? '-' : value.toFixed(1));
console.log(`browser, headless Chromium at 390 x 844 and pixel ratio 3:
  first visit   ${visit.requests} requests; gzip: code ${mb(visit.gzipBytes.code)} MB, all ${mb(visit.gzipBytes.all)} MB` +
  (visit.assetBytes ? ` = ${(visit.gzipBytes.all / visit.assetBytes).toFixed(2)} x the assets (${mb(visit.assetBytes)} MB)` : '') + `;
                brotli: code ${mb(visit.brotliBytes.code)} MB, all ${mb(visit.brotliBytes.all)} MB; the site on disk ${mb(visit.siteBytes)} MB
  first frame   first visit ${ms(figures.firstFrameMs.firstVisit)} ms, reload from the service worker ${ms(figures.firstFrameMs.reload)} ms (medians of ${rounds})
  shuffle       ${figures.shuffleFrameMs.frames} frames at ${figures.shuffleFrameMs.perSecond}/s; main thread per frame: median ${ms(figures.shuffleFrameMs.median)} ms, p95 ${ms(figures.shuffleFrameMs.p95)} ms, max ${ms(figures.shuffleFrameMs.max)} ms
  memory        wasm heap ${figures.memoryBytes.wasmHeap === null ? '-' : mb(figures.memoryBytes.wasmHeap)} MB, JS heap used ${mb(figures.memoryBytes.jsHeapUsed || 0)} MB`);
if (process.env.PICTILE_JSON) fs.writeFileSync(process.env.PICTILE_JSON, JSON.stringify(figures, null, 2));
