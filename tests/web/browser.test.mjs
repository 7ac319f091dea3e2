// The browser build in Debian's Chromium at a phone's size: the first screen, a word solved by
// touch, progress kept across a reload, the back gesture, two fingers at once, one game per
// origin, and an offline reload through the service worker. Run by scripts/test-web, which builds
// the site and sets PICTILE_SITE; PICTILE_SHOTS names a folder for the README's screenshots.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { colours, desktop, launch, open, parseButtons, phone } from './harness.mjs';
import { serve } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const site = process.env.PICTILE_SITE || path.join(repo, 'build-web/site');
const shots = process.env.PICTILE_SHOTS;
const languages = ['English', 'Français', 'Русский', 'Español', 'Português', 'Deutsch', 'Italiano'];

// The English words of level 1's first stage, from the plain word files.
function stageWords() {
  return [11, 12, 13, 14].map((n) => {
    const text = fs.readFileSync(path.join(repo, `levels/Level_0/text/${n}.txt`), 'utf8');
    return /^e: (.*)$/m.exec(text)[1].trim().toUpperCase();
  });
}

// Tiles whose texts make the word, in order, each used once; none when they cannot.
function spell(word, tiles, used = new Set()) {
  if (word === '') return [];
  for (const [i, tile] of tiles.entries()) {
    if (used.has(i) || !tile.text || !word.startsWith(tile.text)) continue;
    const rest = spell(word.slice(tile.text.length), tiles, new Set([...used, i]));
    if (rest) return [tile, ...rest];
  }
  return null;
}

const ended = /^pictile: ended with status (\d+)$/;
const scene = /^scene \d+$/;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The n-th dump a script printed (counted from 1) and the buttons it listed right after: the
// lines of one frame, which are all there once the output has been still for a moment.
async function stage(game, n, timeout = 30000) {
  const deadline = Date.now() + timeout;
  const starts = () => game.out.flatMap((line, i) => (scene.test(line) ? [i] : []));
  while (starts().length < n) {
    if (Date.now() > deadline) {
      throw new Error(`no dump ${n} in ${timeout} ms; the last lines:\n${game.lines.slice(-25).join('\n')}`);
    }
    await sleep(50);
  }
  for (let length = -1; length !== game.out.length;) {
    length = game.out.length;
    await sleep(300);
  }
  const from = starts()[n - 1];
  const next = starts()[n] ?? game.out.length;
  const lines = game.out.slice(from, next);
  const first = lines.findIndex((line) => line.startsWith('button '));
  const dump = first < 0 ? lines : lines.slice(0, first);
  return { dump, buttons: parseButtons(first < 0 ? [] : lines.slice(first)), text: dump.join('\n') };
}

function button(buttons, text) {
  const found = buttons.find((b) => b.text === text);
  assert.ok(found, `a button showing "${text}" among ${buttons.map((b) => b.text).join(', ')}`);
  return found;
}

let browser;
let server;
let context;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no site in ${site}: run scripts/build-web`);
  server = await serve([site, path.join(here, 'scripts')]);
  browser = await launch();
  context = await browser.newContext(phone);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('the first screen draws, and a word of level 1 is solved by touch', { timeout: 120000 }, async () => {
  const game = await open(context);
  await game.page.goto(`${server.url}?script=first-visit.txt`);

  const language = await stage(game, 1);
  assert.match(language.dump[0], /^scene 0$/);
  for (const name of languages) assert.ok(language.text.includes(`Caption "${name}"`), name);
  assert.ok(await colours(game.page) > 50, 'the canvas shows the language screen');
  if (shots) await game.page.screenshot({ path: path.join(shots, 'web-phone-language.png') });
  await game.tapCanvas(button(language.buttons, 'English').x, button(language.buttons, 'English').y);

  const start = await stage(game, 2);
  assert.match(start.dump[0], /^scene 1$/, 'English leads to the start screen');
  await game.tapCanvas(button(start.buttons, 'PLAY').x, button(start.buttons, 'PLAY').y);

  const levels = await stage(game, 3);
  assert.match(levels.dump[0], /^scene 2$/, 'PLAY leads to the level select');
  await game.tapCanvas(button(levels.buttons, 'level 1').x, button(levels.buttons, 'level 1').y);

  const rules = await stage(game, 4);
  assert.match(rules.dump[0], /^scene 3$/, 'level 1 opens');
  await game.tapCanvas(button(rules.buttons, 'OK').x, button(rules.buttons, 'OK').y);

  const play = await stage(game, 5);
  const coins = /coinsText "(\d+)"/.exec(play.text)[1];
  const [word] = stageWords();
  const tiles = play.buttons.filter((b) => b.name === 'Tile');
  const taps = spell(word, tiles);
  assert.ok(taps, `the tray spells ${word}: ${tiles.map((t) => t.text).join(' ')}`);
  for (const tile of taps) {
    await game.tapCanvas(tile.x, tile.y);
    await game.page.waitForTimeout(250);
  }
  if (shots) {
    // The coins land and the tray's new tiles glide into place before the picture is taken.
    await game.page.waitForTimeout(2500);
    await game.page.screenshot({ path: path.join(shots, 'web-phone-play.png') });
  }

  const solved = await stage(game, 6);
  assert.match(solved.text, new RegExp(`answerText "${word.split('').join(' ')}"`), 'the card shows the word');
  assert.match(solved.text, /progresText "solved 1 of 20"/);
  const now = /coinsText "(\d+)"/.exec(solved.text)[1];
  assert.ok(Number(now) > Number(coins), `the word paid coins: ${coins} -> ${now}`);
  assert.equal((await game.waitForLine(ended)).match(ended)[1], '0');
  await game.page.close();
});

test('a reload keeps the progress, and the back gesture leads from the play screen to the levels', { timeout: 90000 }, async () => {
  const game = await open(context);
  await game.page.goto(`${server.url}?script=progress.txt`);
  const start = await stage(game, 1);
  assert.match(start.dump[0], /^scene 1$/, 'the saved language skips the language screen');
  const play = await stage(game, 2);
  assert.match(play.text, /progresText "solved 1 of 20"/);
  assert.match(play.text, /answerText "H O U S E"/);

  await game.page.goBack({ waitUntil: 'commit' });
  const back = await stage(game, 3);
  assert.match(back.dump[0], /^scene 2$/, 'back from the play screen is the level select');
  assert.equal((await game.waitForLine(ended)).match(ended)[1], '0');
  assert.equal(await game.page.evaluate(() => history.state && history.state.pictile), 'game',
    'the page keeps its history entry');
  await game.page.close();
});

test('back on the start screen leaves the page for the one before it', { timeout: 60000 }, async () => {
  const game = await open(context);
  await game.page.goto(`${server.url}icons/pictile-48x48.png`);
  await game.page.goto(server.url);
  await game.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });
  await game.page.goBack({ waitUntil: 'commit' });
  assert.equal((await game.waitForLine(ended)).match(ended)[1], '0', 'the game quit');
  await game.page.waitForURL(/pictile-48x48\.png$/, { timeout: 15000 });
  await game.page.close();
});

test('two fingers down at once each tap their own tile', { timeout: 90000 }, async () => {
  const game = await open(context);
  await game.page.goto(`${server.url}?script=two-fingers.txt`);
  const play = await stage(game, 1);
  const words = stageWords();
  const tiles = play.buttons.filter((b) => b.name === 'Tile');
  // Two tiles that make no word of the stage either way round, so that both stay in the field.
  let pair;
  for (const a of tiles) {
    for (const b of tiles) {
      if (a !== b && !words.includes(a.text + b.text) && !words.includes(b.text + a.text)) pair ??= [a, b];
    }
  }
  const points = await Promise.all(pair.map((t) => game.pagePoint(t.x, t.y)));
  const cdp = await context.newCDPSession(game.page);
  const touch = points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch });
  await game.page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

  const field = await stage(game, 2);
  const typed = /fildWords "(.*)"/.exec(field.text)[1];
  assert.ok([pair[0].text + pair[1].text, pair[1].text + pair[0].text].includes(typed),
    `both tiles are in the field: "${typed}" from ${pair[0].text} and ${pair[1].text}`);
  assert.equal((field.text.match(/Tile \[selected\]/g) || []).length, 2, 'two tiles are selected');
  await game.page.close();
});

test('one game per origin: a second tab waits, starts when the first ends, or plays here', { timeout: 90000 }, async () => {
  const first = await open(context);
  await first.page.goto(server.url);
  await first.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });

  const second = await open(context);
  await second.page.goto(server.url);
  await second.page.getByText('Pictile is open in another tab.').waitFor({ timeout: 10000 });
  await first.page.close();  // the first ends: the second starts by itself
  await second.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });

  const third = await open(context);
  await third.page.goto(server.url);
  await third.page.getByRole('button', { name: 'Play here' }).click({ timeout: 10000 });
  await third.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });
  await second.page.getByText('Pictile went on in another tab.').waitFor({ timeout: 10000 });
  assert.ok(second.lines.some((line) => ended.test(line)), 'the second tab\'s game ended');
  await second.page.close();
  await third.page.close();
});

test('on a desktop-sized page the game fills the middle', { timeout: 60000 }, async () => {
  const wide = await browser.newContext(desktop);
  const game = await open(wide);
  await game.page.goto(server.url);
  await game.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });
  await game.page.waitForTimeout(500);
  assert.ok(await colours(game.page) > 50);
  if (shots) await game.page.screenshot({ path: path.join(shots, 'web-desktop.png') });
  await wide.close();
});

test('a reload without the network comes from the service worker', { timeout: 90000 }, async () => {
  const game = await open(context);
  await game.page.goto(server.url);
  await game.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await server.close();
  server = null;
  await game.page.reload();
  await game.page.locator('#status').waitFor({ state: 'hidden', timeout: 30000 });
  await game.page.waitForTimeout(500);
  assert.ok(await colours(game.page) > 50, 'the game draws offline');
  await game.page.close();
});
