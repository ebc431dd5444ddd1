// The web edition in a real browser, against the headless executable.
//
// A small server on 127.0.0.1 serves the web edition's folder; headless
// Chromium (driven by puppeteer-core, the installed browser) plays a scripted
// game: the title, a new game, the main menu, a watched match and a Save. At
// every moment the game waits for a key, the text of the terminal widget must
// equal the headless executable's snapshot for the same seed and keys, cell
// for cell. Then the page is reloaded: the game offers the save after the
// title as the terminal game does in a folder that holds it; reloaded again,
// the page's Continue takes it up, and the screens follow the headless
// executable continuing the same save with --load. The save downloaded from the page is the terminal game's byte for
// byte and loads there; a save made by the terminal game loads in the page; a
// file that is not a save, handed in, changes nothing; a damaged save in the
// browser's storage is named and left as it is, and a new game begins.
//
//   node browser_test.mjs --exe build/pitchmore --site build-web/site --out DIR
//
// A screenshot of the main screen is kept in DIR. Exit status 0 when all is
// as it should be, 1 otherwise.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

function options() {
  const o = { seed: '7', chromium: process.env.CHROMIUM || 'chromium' };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const need of ['exe', 'site', 'out']) if (!o[need]) throw new Error(`--${need} is needed`);
  return o;
}

// ---- the key language, as far as the scripts use it ----
const named = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', enter: 'Enter', esc: 'Escape', space: ' ' };

// The key lines of a script: each an array of DOM key names.
export function keyLines(text) {
  const lines = [];
  for (const raw of text.split('\n')) {
    const keys = [];
    for (const token of raw.replace(/#.*/, '').split(/[ \t\r]+/).filter(Boolean)) {
      const m = /^<([a-z]+)(?:\*(\d+))?>$/.exec(token);
      if (m && m[1] in named) {
        for (let n = Number(m[2] || 1); n > 0; --n) keys.push(named[m[1]]);
      } else if (token.startsWith('<wait:')) {
        throw new Error('the browser test types no waits: ' + token);
      } else {
        keys.push(...token);
      }
    }
    if (keys.length > 0) lines.push(keys);
  }
  return lines;
}

// ---- the headless executable ----
function snapshots(text) {
  return text.split('\f\n').filter((s) => s.length > 0).map((s) => s.replace(/\n$/, '').split('\n'));
}

function headless(exe, dir, args, keysText) {
  const keys = path.join(dir, 'run.keys');
  const screens = path.join(dir, 'run.screens');
  fs.writeFileSync(keys, keysText);
  const r = spawnSync(exe, [...args, '--keys', keys, '--screens', screens], { cwd: dir, encoding: 'utf8' });
  if (r.error) throw r.error;
  return { status: r.status, stderr: r.stderr, screens: snapshots(fs.readFileSync(screens, 'utf8')), last: snapshots(r.stdout)[0] };
}

// ---- the server ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// ---- the page ----
let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) {
    ++failures;
    if (detail) console.log(detail);
  }
  return ok;
}

// The first row where two screens differ, said for a person.
function difference(expected, actual) {
  for (let y = 0; y < 25; ++y) {
    const e = expected[y] ?? '';
    const a = actual[y] ?? '';
    if (e !== a) return `  row ${y + 1}\n  expected: "${e}"\n  actual:   "${a}"`;
  }
  return null;
}

// Types one line of keys. A single key is typed as a person types it; the keys
// of a longer line are handed to the page at once, as the headless run has
// them all at that moment, so the game cannot wait in between.
async function typeLine(page, keys) {
  if (keys.length === 1) {
    await page.keyboard.press(keys[0] === ' ' ? 'Space' : keys[0]);
    return;
  }
  await page.evaluate((ks) => {
    for (const key of ks) window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  }, keys);
}

// The widget's text once the game waits for a key for the n-th time.
async function screenAtWait(page, n) {
  await page.waitForFunction((k) => window.pitchmore && pitchmore.waits() >= k && pitchmore.waiting(),
    { timeout: 60000, polling: 20 }, n);
  await page.evaluate(() => pitchmore.drawn());
  return page.evaluate(() => pitchmore.screenText());
}

// Plays lines in the page and compares the screen at each wait for a key with
// the headless snapshots: expected[k] is the screen at wait first + k.
// The first line is typed at once: the page has just opened, or the game
// already waits for a key.
async function playAlong(page, what, lines, expected, first) {
  let i = 0;
  await typeLine(page, lines[i++]);
  for (let k = 0; k < expected.length; ++k) {
    const shown = await screenAtWait(page, first + k);
    const diff = difference(expected[k], shown);
    if (!check(diff === null, `${what}: the screen at wait ${first + k} is the headless snapshot ${k + 1}`, diff)) return false;
    if (i < lines.length) await typeLine(page, lines[i++]);
  }
  return true;
}

async function notice(page) {
  return page.$eval('#notice', (e) => e.textContent);
}

async function upload(page, file) {
  const before = await notice(page);
  const input = await page.$('#upload-file');
  await input.uploadFile(file);
  await page.waitForFunction((b) => document.getElementById('notice').textContent !== b, { timeout: 10000 }, before);
  return notice(page);
}

async function download(page, dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  await page.click('#download');
  const file = path.join(dir, 'SAVEGAME.DAT');
  for (let t = 0; t < 200 && !fs.existsSync(file); ++t) await new Promise((r) => setTimeout(r, 50));
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

async function continueSaved(page) {
  await page.waitForSelector('#continue:not([hidden])', { timeout: 20000 });
  await Promise.all([page.waitForNavigation(), page.click('#continue')]);
}

async function main() {
  const o = options();
  const exe = path.resolve(o.exe);
  const site = path.resolve(o.site);
  const out = path.resolve(o.out);
  fs.mkdirSync(out, { recursive: true });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pitchmore-web-'));
  const gameKeys = fs.readFileSync(path.join(here, 'game.keys'), 'utf8');
  const continueKeys = fs.readFileSync(path.join(here, 'continue.keys'), 'utf8');
  const otherKeys = fs.readFileSync(path.join(here, 'other_save.keys'), 'utf8');
  const seed = o.seed;

  // The terminal game's side, each run in a folder of its own.
  const folder = (name) => {
    const d = path.join(work, name);
    fs.mkdirSync(d);
    return d;
  };
  const played = folder('played');
  const game = headless(exe, played, ['--seed', seed], gameKeys);
  check(game.status === 9, `the headless game ran to the end of its keys (status ${game.status})`, game.stderr);
  const saved = fs.readFileSync(path.join(played, 'SAVEGAME.DAT'));
  const continued = headless(exe, played, ['--seed', seed, '--load'], continueKeys);
  const continuedAtOnce = headless(exe, played, ['--seed', seed, '--load'], '');
  const askedKeys = '<enter>\ny\n';
  const asked = headless(exe, played, ['--seed', seed], askedKeys);
  const otherDir = folder('other');
  headless(exe, otherDir, ['--seed', '11'], otherKeys);
  const otherSave = path.join(otherDir, 'SAVEGAME.DAT');
  const otherContinued = headless(exe, otherDir, ['--seed', seed, '--load'], '');

  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: o.chromium,
    headless: true,
    args: [...(root ? ['--no-sandbox'] : []), '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
  const errors = [];
  const consoleLines = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
    await page.setViewport({ width: 1000, height: 700 });

    // The scripted game, both editions.
    await page.goto(`${url}?seed=${seed}`);
    await page.waitForFunction(() => window.pitchmore);
    const silentBefore = await page.evaluate(() => { Module.web.tone(440); return pitchmore.audio(); });
    check(silentBefore === 'none', 'no sound before the first key');
    const lines = keyLines(gameKeys);
    if (await playAlong(page, 'the scripted game', lines, game.screens, 1)) {
      check(true, `${game.screens.length} screens of the scripted game equal the headless executable's`);
    }
    // The speaker: its audio runs only while a tone sounds.
    const states = await page.evaluate(async () => {
      const seen = [pitchmore.audio()];
      Module.web.tone(440);
      await new Promise((r) => setTimeout(r, 200));
      seen.push(pitchmore.audio());
      Module.web.silence();
      await new Promise((r) => setTimeout(r, 200));
      seen.push(pitchmore.audio());
      return seen;
    });
    check(states.join(' ') === 'suspended running suspended', `the speaker sounds only while a tone is on (${states.join(', ')})`);
    await page.screenshot({ path: path.join(out, 'main_screen.png') });
    console.log('the main screen: ' + path.join(out, 'main_screen.png'));

    // Reloaded: the save is still there. The game offers it after the title,
    // as the terminal game does in a folder that holds it.
    await page.reload();
    await page.waitForFunction(() => window.pitchmore);
    await playAlong(page, 'the saved game offered after the title', keyLines(askedKeys), asked.screens, 1);

    // Reloaded again: the page's Continue takes the save up at once.
    await page.reload();
    await continueSaved(page);
    const atOnce = await screenAtWait(page, 1);
    const diff = difference(continuedAtOnce.last, atOnce);
    check(diff === null, 'after a reload, Continue shows the main screen of the headless --load', diff);
    await playAlong(page, 'the continued game', keyLines(continueKeys), continued.screens, 2);

    // The save downloaded is the terminal game's, byte for byte, and loads there.
    const got = await download(page, path.join(work, 'downloads'));
    check(got !== null && Buffer.compare(got, saved) === 0, 'the downloaded save is the headless game\'s SAVEGAME.DAT byte for byte');
    if (got !== null) {
      const loadDir = folder('downloaded');
      fs.writeFileSync(path.join(loadDir, 'SAVEGAME.DAT'), got);
      const r = headless(exe, loadDir, ['--seed', seed, '--load'], '');
      check(r.status === 9 && difference(continuedAtOnce.last, r.last) === null,
        'the terminal game continues the downloaded save with --load', r.stderr);
    }

    // A save of the terminal game handed in, then continued in the page.
    const taken = await upload(page, otherSave);
    check(/is the saved game now/.test(taken), 'a save from the terminal game is taken: ' + taken);
    await continueSaved(page);
    const other = await screenAtWait(page, 1);
    const otherDiff = difference(otherContinued.last, other);
    check(otherDiff === null, 'the page continues the terminal game\'s save as --load does', otherDiff);

    // A file that is not a save: one line, and nothing changes.
    const before = await page.evaluate(() => pitchmore.screenText());
    const notSave = path.join(work, 'notes.txt');
    fs.writeFileSync(notSave, 'These are not the saved game.\n');
    const refused = await upload(page, notSave);
    check(/not a saved game, nothing was changed/.test(refused) && !refused.includes('\n'),
      'a file that is not a save gets one line: ' + refused);
    const still = await download(page, path.join(work, 'downloads'));
    check(still !== null && Buffer.compare(still, fs.readFileSync(otherSave)) === 0, 'the save in the browser is as it was');
    check(difference(before, await page.evaluate(() => pitchmore.screenText())) === null, 'the game on the page is as it was');

    // A damaged save in the browser's storage: named, left, a new game.
    const damaged = 'SAVEGAME\r\n';
    await page.evaluate((text) => new Promise((done) => {
      Module.FS.writeFile('/save/SAVEGAME.DAT', text);
      Module.FS.syncfs(false, done);
    }), damaged);
    const damagedDir = folder('damaged');
    fs.writeFileSync(path.join(damagedDir, 'SAVEGAME.DAT'), damaged);
    const refusedThere = spawnSync(exe, ['--load'], { cwd: damagedDir, encoding: 'utf8' });
    const why = refusedThere.stderr.trim().replace(/^pitchmore: /, '');
    await continueSaved(page);
    await page.waitForFunction(() => pitchmore.screenText()[0].includes('Pitchmore - Soccer'), { timeout: 20000 });
    const said = await notice(page);
    check(refusedThere.status === 65 && said.startsWith(why), `a damaged save is named as --load names it ("${said}")`);
    const kept = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/save/SAVEGAME.DAT')));
    check(kept === damaged, 'the damaged save is left as it was');

    check(errors.length === 0, 'the page raised no error', errors.join('\n'));
  } catch (e) {
    console.log('the page\'s console:\n' + consoleLines.filter((l) => !l.includes('GL Driver')).join('\n'));
    console.log('the page\'s errors:\n' + errors.join('\n'));
    throw e;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (failures > 0) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log('the web edition plays as the terminal game does');
}

main().catch((e) => {
  console.log('FAILED: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
