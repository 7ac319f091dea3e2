// Debian's Chromium driven through playwright-core: the browser, a phone's page, the game's
// console lines, and where on the page a point of the game's canvas is.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
export const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

// The game lays out on a 1080 x 1920 canvas, fitted whole and centred in the page.
const canvasWidth = 1080;
const canvasHeight = 1920;

function executable() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH: run scripts/install-deps web');
}

function arguments_() {
  const args = [
    '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export async function launch() {
  return chromium.launch({ executablePath: executable(), headless: true, args: arguments_() });
}

// A browser with a profile on disk, as a phone's is: its cache keeps what a page loaded (a fresh
// context of launch() keeps its cache in memory, and only so much).
export async function launchProfile(folder, options) {
  return chromium.launchPersistentContext(folder, {
    executablePath: executable(), headless: true, args: arguments_(), ...options,
  });
}

// A page whose console lines are kept; `waitForLine` waits for one that matches.
export async function open(context) {
  const page = await context.newPage();
  const lines = [];  // all that the page printed
  const out = [];  // what the game wrote on its standard output (console.log): dumps, buttons
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    for (const line of text.split('\n')) {
      lines.push(line);
      if (message.type() === 'log') out.push(line);
      for (const waiter of [...waiters]) {
        if (waiter.pattern.test(line)) {
          waiters.splice(waiters.indexOf(waiter), 1);
          waiter.resolve(line);
        }
      }
    }
  });
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  const game = {
    page,
    lines,
    out,
    // Lines from `from` on; a later waitForLine looks only at lines that came after.
    mark: () => lines.length,
    waitForLine(pattern, { from = 0, timeout = 30000 } = {}) {
      const seen = lines.slice(from).find((line) => pattern.test(line));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const waiter = { pattern, resolve };
        waiters.push(waiter);
        setTimeout(() => {
          if (!waiters.includes(waiter)) return;
          waiters.splice(waiters.indexOf(waiter), 1);
          reject(new Error(`no console line ${pattern} in ${timeout} ms; the last lines:\n` +
            lines.slice(-25).join('\n')));
        }, timeout);
      });
    },
    // The page point of a canvas point, as the game letterboxes its canvas into the page.
    async pagePoint(x, y) {
      const { width, height } = page.viewportSize();
      const scale = Math.min(width / canvasWidth, height / canvasHeight);
      return {
        x: (width - canvasWidth * scale) / 2 + x * scale,
        y: (height - canvasHeight * scale) / 2 + y * scale,
      };
    },
    async tapCanvas(x, y) {
      const point = await game.pagePoint(x, y);
      await page.touchscreen.tap(point.x, point.y);
    },
  };
  return game;
}

// `button NAME "TEXT" X Y` lines, as the script's `buttons` prints them (TEXT with `"` and `\`
// escaped by a backslash).
export function parseButtons(lines) {
  const buttons = [];
  for (const line of lines) {
    const parts = /^button (\S+) "((?:[^"\\]|\\.)*)" (-?\d+) (-?\d+)$/.exec(line);
    if (parts) {
      buttons.push({
        name: parts[1], text: parts[2].replace(/\\(.)/g, '$1'), x: Number(parts[3]), y: Number(parts[4]),
      });
    }
  }
  return buttons;
}

// How many different colours a screenshot of the page holds, counted in the page itself from
// a sample of its pixels: a blank canvas has one or two.
export async function colours(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png);
}
