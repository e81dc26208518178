// The browser build in Debian's Chromium, headless, driven by playwright-core:
//   node tests/web/browser_test.js BUILD_WEB_DIR [SHOTS_DIR]
// Serves the build on 127.0.0.1 (a port of its own), opens the page with a fixed seed and date,
// waits for the home screen, closes the notice and presses Play on the canvas as a player would,
// lets the guide's script win level 1 and claim its reward through the desktop SDK's advert,
// then reloads and finds level 2 and the same coins; no
// error may reach the console. Last, the home of a fresh page (a storage of its own) is compared
// with the native build's (MORVANTA_NATIVE: the game's executable) under the same seed, date
// and script, the drifting cash bubble masked. Every wait is bounded; the whole run is bounded too.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawnSync } = require('child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] || fs.mkdtempSync(path.join(require('os').tmpdir(), 'morvanta-web-'));
const script = fs.readFileSync(path.join(__dirname, 'level1_after_play.txt'), 'utf8');
const kTotalSeconds = 300;
setTimeout(() => { console.error('browser test: over ' + kTotalSeconds + ' s, stopping'); process.exit(1); },
           kTotalSeconds * 1000).unref();

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((request, reply) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      reply.writeHead(404).end();
      return;
    }
    reply.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(reply);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function fail(text) { throw new Error(text); }

const kSeed = 7, kNow = '2026-03-02-10:00:00';
const stillScript = fs.readFileSync(path.join(__dirname, 'home_still.txt'), 'utf8');
const native = process.env.MORVANTA_NATIVE;
// The native build's offscreen size: the page's canvas is made the same at a pixel ratio of 1.
const kWidth = 720, kHeight = 1280;
// As the engine's picture tests measure: the mean channel difference (0..255) and the share of
// pixels with a channel off by more than 48, outside the mask.
const kMeanLimit = 0.6, kFarLimit = 0.003;

function nativeHome(file) {
  const data = fs.mkdtempSync(path.join(require('os').tmpdir(), 'morvanta-native-'));
  const scriptFile = path.join(data, 'home_still.txt');
  fs.writeFileSync(scriptFile, stillScript + 'screenshot ' + file + '\n');
  try {
    const run = spawnSync(native, ['--headless', '--seed', String(kSeed), '--now', kNow, '--data-dir', data,
                                   '--script', scriptFile, '--log-level', 'error'],
                          { encoding: 'utf8', timeout: 120000,
                            env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    if (run.status !== 0 || !fs.existsSync(file))
      fail('the native build\'s home screenshot failed (status ' + run.status + '): ' + (run.stderr || run.error || '').toString().trim());
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// Both pictures decoded by the page itself; pixels inside the mask rects are not counted.
async function comparePictures(page, a, b, masks) {
  const data = (f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64');
  return page.evaluate(async ({ a, b, masks }) => {
    const pixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, d: g.getImageData(0, 0, image.width, image.height).data };
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    if (pa.w !== pb.w || pa.h !== pb.h) return { size: pa.w + 'x' + pa.h + ' against ' + pb.w + 'x' + pb.h };
    const masked = (x, y) => masks.some((m) => x >= m.x0 && x < m.x1 && y >= m.y0 && y < m.y1);
    let sum = 0, far = 0, counted = 0;
    for (let y = 0; y < pa.h; ++y) {
      for (let x = 0; x < pa.w; ++x) {
        if (masked(x, y)) continue;
        const i = (y * pa.w + x) * 4;
        let worst = 0;
        for (let k = 0; k < 3; ++k) {
          const diff = Math.abs(pa.d[i + k] - pb.d[i + k]);
          sum += diff;
          worst = Math.max(worst, diff);
        }
        if (worst > 48) ++far;
        ++counted;
      }
    }
    return { mean: sum / (counted * 3), far: far / counted };
  }, { a: data(a), b: data(b), masks });
}

async function compareHome(browser, base, errors) {
  if (!native || !fs.existsSync(native))
    fail('MORVANTA_NATIVE must name the native game executable to compare the home with (it is "' + (native || '') + '")');
  const nativeShot = path.join(shots, 'home-native.png'), webShot = path.join(shots, 'home-web.png');
  fs.rmSync(nativeShot, { force: true });
  fs.rmSync(webShot, { force: true });
  nativeHome(nativeShot);
  // A context of its own: a fresh storage, so the first start as the native run's.
  const context = await browser.newContext({ viewport: { width: kWidth, height: kHeight }, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    const script = stillScript + 'screenshot /tmp/home-web.png\nwait 60\n';
    await page.goto(base + '&script=' + encodeURIComponent(script));
    // The step writes the file whole within one frame; the page reads it between frames.
    const bytes = await waitFor(page, 'the page\'s home screenshot',
      `window.FS && FS.analyzePath('/tmp/home-web.png').exists ? Array.from(FS.readFile('/tmp/home-web.png')) : null`, 90);
    fs.writeFileSync(webShot, Buffer.from(bytes));
    // The bubble drifts within 180 by 35 canvas units of its anchor (UIBtnBubble); it is masked
    // with its radius and more than a long frame's travel (0.25 s at 100 units/s) around that.
    const anchor = await page.evaluate(nodeQuery('UILogin/trsBubble'));
    const bubble = await page.evaluate(nodeQuery('UILogin/trsBubble/BtnBubble'));
    if (!anchor || !anchor.found || !bubble || !bubble.found) fail('the page has no cash bubble to mask');
    const unit = anchor.canvasWidth / kWidth;
    const cx = anchor.x, cy = anchor.canvasHeight - anchor.y;
    const hx = (180 + 52 + 40) * unit, hy = (35 + 52 + 40) * unit;
    const masks = [{ x0: cx - hx, x1: cx + hx, y0: cy - hy, y1: cy + hy }];
    const d = await comparePictures(page, webShot, nativeShot, masks);
    if (d.size) fail('the page\'s home is ' + d.size + ' of the native build\'s');
    const figures = 'mean difference ' + d.mean.toFixed(3) + ', ' + (100 * d.far).toFixed(3) + '% of pixels off by more than 48';
    if (d.mean > kMeanLimit || d.far > kFarLimit)
      fail('the page\'s home differs from the native build\'s (' + figures + '; limits ' + kMeanLimit + ', ' +
           (100 * kFarLimit) + '%): see ' + webShot + ' and ' + nativeShot);
    console.log('browser test: the home matches the native build\'s (' + figures + ')');
  } finally {
    await context.close();
  }
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await page.evaluate(test).catch(() => null);
    if (value) return value;
    await page.waitForTimeout(100);
  }
  fail('waited ' + seconds + ' s for ' + what);
}

const nodeQuery = (p) => `window.morvanta && Module._morvanta_query ? morvanta.query(${JSON.stringify(p)}) : null`;
const kCoins = 'UIMainAllButton/btnCoin/txtCoin';
const activeNode = (p) => `(() => { const n = ${nodeQuery(p)}; return n && n.found && n.active ? n : null; })()`;

async function clickNode(page, nodePath) {
  await waitFor(page, nodePath, activeNode(nodePath), 10);
  const at = await page.evaluate(`morvanta.centre(${JSON.stringify(nodePath)})`);
  await page.mouse.click(at.x, at.y);
}

(async () => {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port + '/index.html?seed=' + kSeed + '&now=' + kNow;
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox', '--enable-unsafe-swiftshader'] });
  const errors = [];
  try {
    const page = await browser.newPage({ viewport: { width: 450, height: 800 } });
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));

    const start = Date.now();
    await page.goto(base + '&script=' + encodeURIComponent(script));
    await waitFor(page, 'the home screen', activeNode('Canvas/UIManager/UILogin'), 60);
    console.log('browser test: home screen ' + (Date.now() - start) + ' ms after navigation');
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, 'home.png') });
    const level1 = (await page.evaluate(nodeQuery('UILogin/Bottom/BtnPlay/txtLevel'))).text;
    if (level1 !== 'LEVEL:1') fail('a fresh page shows "' + level1 + '", not LEVEL:1');

    await clickNode(page, 'UINotice/BG/btnOk');
    await page.waitForTimeout(500);
    await clickNode(page, 'UILogin/Bottom/BtnPlay');
    await waitFor(page, 'the board', activeNode('Canvas/MainCanvas/UIMain'), 20);
    // The script wins the level and deals level 2; the balance shown last before the run ends
    // is the one a reload must show.
    await waitFor(page, 'the win screen', activeNode('Canvas/UIManager/UILevelUpTip'), 60);
    await page.waitForTimeout(700);  // its fade-in; the script collects after a second
    await page.screenshot({ path: path.join(shots, 'win.png') });
    let coins = null;
    const end = Date.now() + 60000;
    while (true) {
      const state = await page.evaluate(`({ ended: window.morvantaEnded, coins: (${nodeQuery(kCoins)} || {}).text })`);
      if (state.ended !== undefined) {
        if (state.ended !== 0) fail('the script ended with failures (status ' + state.ended + ')');
        break;
      }
      if (state.coins !== undefined) coins = state.coins;
      if (Date.now() > end) fail('waited 60 s for the end of the script');
      await page.waitForTimeout(100);
    }
    if (coins === null || coins === '0') fail('the balance shown was "' + coins + '", not the advert\'s reward');
    await waitFor(page, 'the saves kept in IndexedDB', 'morvanta.savesKept()', 20);

    await page.goto(base);
    await waitFor(page, 'the home screen after a reload', activeNode('Canvas/UIManager/UILogin'), 60);
    const level2 = (await page.evaluate(nodeQuery('UILogin/Bottom/BtnPlay/txtLevel'))).text;
    if (level2 !== 'LEVEL:2') fail('after a reload the home shows "' + level2 + '", not LEVEL:2');
    // The balance counts up to its value when the home opens.
    const balance = `(() => { const n = ${nodeQuery(kCoins)}; return n && n.text === ${JSON.stringify(coins)}; })()`;
    await waitFor(page, 'the balance of ' + coins + ' after a reload', balance, 10).catch(async (e) => {
      fail(e.message + ': it shows "' + (await page.evaluate(nodeQuery(kCoins))).text + '"');
    });
    await page.screenshot({ path: path.join(shots, 'reload.png') });
    await compareHome(browser, base, errors);
    if (errors.length) fail('console errors:\n  ' + errors.join('\n  '));
    console.log('browser test: passed: level 2 and ' + coins + ' coins after a reload (screenshots in ' + shots + ')');
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error('browser test: ' + e.message); process.exit(1); });
