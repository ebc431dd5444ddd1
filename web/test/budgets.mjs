// The web edition's budgets, measured (not a test: the figures go in the
// README's Performance section).
//
//   node web/test/budgets.mjs --site build-web/site [--chromium PATH]
//
// - the transfer size of the whole page, gzipped, and its split: the game's
//   wasm, the JavaScript (the game's and the page's, with the HTML and CSS),
//   the terminal widget, the data files; budget 1 MB;
// - from navigation to the first title picture, in headless Chromium on a
//   local server (the median of 5 fresh loads); budget 1 s;
// - the processor time of the page over 10 s at the main menu, as a share of
//   one core: every thread of its renderer process; budget 1 %;
// - a key at the main menu (the menu's cursor moved) to the changed cells in
//   the widget: the median over 30 keys, to the cells parsed and to the next
//   frame.
// Exit status 1 when a budget is exceeded.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const o = { chromium: process.env.CHROMIUM || 'chromium' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
if (!o.site) throw new Error('--site is needed');
const site = path.resolve(o.site);
let over = 0;
function budget(ok, line) {
  console.log(`${line}${ok ? '' : '   OVER BUDGET'}`);
  if (!ok) ++over;
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// ---- transfer size ----
const parts = {
  wasm: ['pitchmore.wasm'],
  js: ['pitchmore.js', 'page.js', 'index.html', 'page.css'],
  widget: ['xterm.js', 'xterm.css', 'addon-webgl.js'],
  data: ['Teams.Dat', 'Fixtures.Dat'],
};
const listed = Object.values(parts).flat();
const unlisted = fs.readdirSync(site).filter((f) => !listed.includes(f));
if (unlisted.length > 0) throw new Error('files the split does not name: ' + unlisted.join(' '));
let total = 0;
const split = [];
for (const [part, files] of Object.entries(parts)) {
  let raw = 0;
  let gz = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  total += gz;
  split.push(`${part} ${(gz / 1024).toFixed(0)} KiB (${(raw / 1024).toFixed(0)} KiB unpacked)`);
}
budget(total <= 1024 * 1024, `transfer size, gzipped: ${(total / 1024).toFixed(0)} KiB: ${split.join(', ')}`);

// ---- the page in Chromium ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname;
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site) || !fs.existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/`;
const root = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await puppeteer.launch({
  executablePath: o.chromium,
  headless: true,
  args: [...(root ? ['--no-sandbox'] : []), '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
});

// The processor time (ms) of Chromium's renderer processes, every thread's,
// from /proc (schedstat counts nanoseconds).
function rendererCpuMs() {
  let ns = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer') || !cmd.includes(path.basename(o.chromium))) continue;
      for (const task of fs.readdirSync(`/proc/${pid}/task`))
        ns += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch {
      // a process that has gone
    }
  }
  return ns / 1e6;
}

try {
  // Navigation to the first title picture, five fresh loads.
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.goto(`${url}?seed=1`);
    await page.waitForFunction(() => window.pitchmore && pitchmore.firstPicture() !== null, { timeout: 20000, polling: 10 });
    firsts.push(await page.evaluate(() => pitchmore.firstPicture()));
    await page.close();
  }
  budget(median(firsts) < 1000, `navigation to the first title picture: median ${median(firsts).toFixed(0)} ms (${firsts.map((t) => t.toFixed(0)).join(', ')})`);

  // The main menu: the title, a new game at Normal with the first club.
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  await page.goto(`${url}?seed=1`);
  await page.waitForFunction(() => window.pitchmore);
  const press = (key) => page.evaluate((k) => window.dispatchEvent(new KeyboardEvent('keydown', { key: k })), key);
  const atWait = (n) => page.waitForFunction((k) => pitchmore.waits() >= k && pitchmore.waiting(), { timeout: 60000, polling: 20 }, n);
  let waits = 0;
  for (const key of ['Enter', 'Enter', 'Enter', ' ']) {
    await press(key);
    await atWait(++waits);
  }
  await page.evaluate(() => pitchmore.drawn());
  const mainMenu = (await page.evaluate(() => pitchmore.screenText()))[0];
  if (!mainMenu.includes('Squad')) throw new Error('not at the main menu: ' + mainMenu);

  // Ten seconds at the main menu, measured from outside: every thread of the
  // renderer process, with nothing asked of the page meanwhile.
  await new Promise((r) => setTimeout(r, 1000));
  const cpu0 = rendererCpuMs();
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, 10000));
  const renderer = (100 * (rendererCpuMs() - cpu0)) / (Date.now() - t0);
  budget(renderer < 1, `processor time over 10 s at the main menu: ${renderer.toFixed(3)} % of a core (the page's renderer process)`);

  // Thirty keys at the main menu, each moving the menu's cursor.
  const parsed = [];
  const painted = [];
  for (let i = 0; i < 30; ++i) {
    const t = await page.evaluate(() => new Promise((done) => {
      const start = performance.now();
      pitchmore.nextDraw().then((drawnAt) => requestAnimationFrame(() => done([drawnAt - start, performance.now() - start])));
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight' }));
    }));
    parsed.push(t[0]);
    painted.push(t[1]);
    await atWait(++waits);
  }
  console.log(`a key at the main menu to its changed cells: median ${median(parsed).toFixed(1)} ms parsed into the widget, ${median(painted).toFixed(1)} ms to the next frame (30 keys)`);
} finally {
  await browser.close();
  server.close();
}
process.exit(over > 0 ? 1 : 0);
