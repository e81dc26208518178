// The browser build in Debian's Chromium, headless, driven by playwright-core:
//   node tests/web/browser_test.js BUILD_WEB_DIR [SHOTS_DIR]
// Serves the build on 127.0.0.1 (a port of its own), opens the page with a fixed seed and date,
// waits for the home screen, closes the notice and presses Play on the canvas as a player would,
// lets the guide's script win level 1 and claim its reward through the desktop SDK's advert,
// then reloads and finds level 2 and the same coins; no
// error may reach the console. Every wait is bounded; the whole run is bounded too.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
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
  const base = 'http://127.0.0.1:' + server.address().port + '/index.html?seed=7&now=2026-03-02-10:00:00';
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
    if (errors.length) fail('console errors:\n  ' + errors.join('\n  '));
    console.log('browser test: passed: level 2 and ' + coins + ' coins after a reload (screenshots in ' + shots + ')');
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error('browser test: ' + e.message); process.exit(1); });
