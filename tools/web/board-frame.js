// The largest board's whole frame in the page, beside the native figures of docs/FIGURES.md:
//   NODE_PATH=<playwright-core's node_modules> node tools/web/board-frame.js BUILD_WEB_DIR
// Serves the build on 127.0.0.1, deals level 230 through the page's script (168 tiles) in a
// 489 x 870 page, then makes 30 whole redraws by nudging the page's width and reads Chromium's
// main-thread task and script time over them (the Performance domain of the DevTools protocol).
// The page draws through WebGL: the GPU process's work is not in these figures.
'use strict';
const fs = require('fs'), http = require('http'), path = require('path');
const { chromium } = require('playwright-core');
const root = path.resolve(process.argv[2]);
setTimeout(() => { console.error('over 240 s'); process.exit(1); }, 240000).unref();
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const script = `wait-active Canvas/UIManager/UILogin 60
wait 0.5
tap UINotice/BG/btnOk
wait 1
board-set level 230
board-set realLv 230
board-set coin 600
wait 0.5
tap UILogin/Bottom/BtnPlay
board-wait-dealt 60
wait 100
`;
(async () => {
  const server = http.createServer((q, a) => {
    const name = decodeURIComponent(new URL(q.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file)) { a.writeHead(404).end(); return; }
    a.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(a);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const page = await browser.newPage({ viewport: { width: 489, height: 870 }, deviceScaleFactor: 1 });
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=7&now=2026-03-02-10:00:00&script=` + encodeURIComponent(script));
  const end = Date.now() + 150000;
  while (Date.now() < end) { const n = await page.evaluate('morvanta.query("Canvas/MainCanvas/UIMain")').catch(() => null); if (n && n.found && n.active) break; await page.waitForTimeout(500); }
  await page.waitForTimeout(4000);
  const q = await page.evaluate(`morvanta.query("Canvas/MainCanvas/UIMain")`).catch(() => null);
  console.log("board node:", JSON.stringify(q), JSON.stringify(await page.evaluate(`morvanta.query("Canvas/MainCanvas/UIMain/TOP/txtLevel")`)), JSON.stringify(await page.evaluate(`morvanta.query("Canvas/MainCanvas/UIMain/TOP/txtLevelLog")`)));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const idleA = await metric(); await page.waitForTimeout(2000); const idleB = await metric();
  const n = 30;
  const a = await metric();
  for (let i = 0; i < n; ++i) { await page.setViewportSize({ width: i % 2 ? 489 : 488, height: 870 }); await page.waitForTimeout(150); }
  const b = await metric();
  const idle = (idleB.TaskDuration - idleA.TaskDuration) / 2 * 0.15;
  console.log(`whole redraws: ${n}; main-thread task time per resize ${(1000 * (b.TaskDuration - a.TaskDuration) / n).toFixed(1)} ms (idle per 150 ms: ${(1000*idle).toFixed(1)} ms); script ${(1000 * (b.ScriptDuration - a.ScriptDuration) / n).toFixed(1)} ms`);
  console.log(logs.slice(-12).join("\n"));
  await browser.close(); server.close();
})().catch((e) => { console.error(e); process.exit(1); });
