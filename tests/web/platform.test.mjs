// What the game does differently in a page, in Debian's Chromium at a phone's size: sound after
// the first touch, one press a touch, addresses in a new tab, the canvas across a rotation, the
// progress line when the browser's storage refuses or fills up, and ?script= names. Run by
// scripts/test-web beside browser.test.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launch, open, parseButtons, phone } from './harness.mjs';
import { serve } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.PICTILE_SITE || path.resolve(here, '../../build-web/site');
const ended = /^pictile: ended with status (\d+)$/;

// Scripts of these tests, written beside the page for the server.
const scripts = fs.mkdtempSync(path.join(os.tmpdir(), 'pictile-web-'));
const script = (name, text) => fs.writeFileSync(path.join(scripts, name), text);
script('language.txt', 'buttons\nwait 3\nsounds\ndump\nquit\n');
script('start.txt', 'tap-text English\nframes 1\nbuttons\nwait 3\nopened\nquit\n');
script('lines.txt', 'frames 2\ndump\nquit\n');

let browser;
let server;

before(async () => {
  server = await serve([site, scripts]);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(scripts, { recursive: true, force: true });
});

const audioState = (page) =>
  page.evaluate(() => (globalThis.Module?.SDL2?.audioContext ? Module.SDL2.audioContext.state : 'none'));

async function buttonsOf(game) {
  await game.waitForLine(/^button /);
  await game.page.waitForTimeout(300);  // the rest of that frame's lines
  return parseButtons(game.out);
}

test('the sound device opens at the first touch, and a touch is one press', { timeout: 60000 }, async () => {
  const context = await browser.newContext(phone);
  const game = await open(context);
  await game.page.goto(`${server.url}?script=language.txt`);
  const english = (await buttonsOf(game)).find((b) => b.text === 'English');
  assert.equal(await audioState(game.page), 'none', 'no audio before a gesture');
  await game.tapCanvas(english.x, english.y);
  await game.page.waitForTimeout(500);
  assert.equal(await audioState(game.page), 'running', 'the touch opened the sound');
  await game.waitForLine(ended);
  // A mouse press made up from the touch would be a second click on the next screen.
  assert.equal(game.out.filter((line) => line === 'sounds/click.ogg').length, 1);
  assert.ok(game.out.some((line) => line === 'scene 1'), 'the touch chose the language');
  await context.close();
});

test('the developer page opens in a new tab that has no hold on the game', { timeout: 60000 }, async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const open = window.open;
    window.open = function (...args) {
      window.pictileOpened = args;
      return open.apply(this, args);
    };
  });
  const game = await open(context);
  await game.page.goto(`${server.url}?script=start.txt`);
  const other = (await buttonsOf(game)).find((b) => b.name === 'OurGames');
  const tab = context.waitForEvent('page', { timeout: 10000 });
  await game.tapCanvas(other.x, other.y);
  await tab;
  await game.waitForLine(ended);
  const [address, target, features] = await game.page.evaluate(() => window.pictileOpened);
  assert.equal(target, '_blank');
  assert.equal(features, 'noopener');
  assert.ok(game.out.includes(address), `the game asked for ${address}`);
  await context.close();
});

test('the canvas follows a rotation at the pixel ratio', { timeout: 60000 }, async () => {
  const context = await browser.newContext(phone);
  const game = await open(context);
  await game.page.goto(server.url);
  await game.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });
  const size = () => game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
  assert.deepEqual(await size(), [390 * 3, 844 * 3]);
  await game.page.setViewportSize({ width: 844, height: 390 });
  await game.page.waitForFunction(() => document.getElementById('canvas').width === 844 * 3);
  assert.deepEqual(await size(), [844 * 3, 390 * 3]);
  await context.close();
});

// The NotSaved line as the dump shows it: active, or marked inactive.
const notSaved = (game) => game.out.find((line) => /^\s*NotSaved\b/.test(line));

test('storage that refuses or fills up shows the not-saved line and the game plays on', { timeout: 90000 }, async () => {
  // Refused from the start: the game plays and says so, and never writes over that storage.
  let context = await browser.newContext(phone);
  await context.addInitScript(() => {
    indexedDB.open = () => { throw new DOMException('refused here', 'SecurityError'); };
  });
  let game = await open(context);
  await game.page.goto(`${server.url}?script=lines.txt`);
  await game.waitForLine(ended);
  assert.doesNotMatch(notSaved(game), /inactive/, 'the line shows');
  assert.ok(game.lines.some((line) => /cannot read the progress kept in this browser/.test(line)));
  await context.close();

  // Full later: the line until a write goes through; the page going out of sight writes again.
  context = await browser.newContext(phone);
  game = await open(context);
  await game.page.goto(`${server.url}?script=language.txt`);
  const english = (await buttonsOf(game)).find((b) => b.text === 'English');
  await game.page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.pictileFull = true;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.pictileFull) throw new DOMException('the disk is full', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  await game.tapCanvas(english.x, english.y);
  await game.waitForLine(ended);
  assert.doesNotMatch(notSaved(game), /inactive/, 'the line shows while the storage is full');
  assert.ok(game.lines.some((line) => /cannot keep the progress in this browser's storage: the disk is full/.test(line)));
  await game.page.close();
  await context.close();
});

test('?script= takes only a plain file name beside the page, and fetches nothing else', { timeout: 90000 }, async () => {
  const context = await browser.newContext(phone);
  for (const name of ['../lines.txt', 'a%2Flines.txt', 'a%5Clines.txt', 'https://example.com/x', '.lines.txt', '']) {
    const game = await open(context);
    const fetched = [];
    game.page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
    await game.page.goto(`${server.url}?script=${name}`);
    assert.equal((await game.waitForLine(ended)).match(ended)[1], '2', name);
    assert.ok(game.lines.some((line) => /\?script= takes the name of a file beside the page/.test(line)), name);
    assert.ok(!fetched.some((p) => /lines\.txt|\/x$/.test(p)), `${name}: ${fetched.join(' ')}`);
    await game.page.close();
  }
  await context.close();
});
