// The page around the game: the terminal widget the screen is mirrored into,
// the keys typed, the speaker, the saved game in the browser's storage and the
// buttons beside the game. The game (pitchmore.js) calls in through
// Module.web; see src/platform/web/browser/page.h for its side.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const saveFile = '/save/SAVEGAME.DAT';
  const backupFile = '/save/SAVEGAME.BAK';
  // A file chosen from disk while the game checks it (src/main_web.cpp).
  const checkedFile = '/tmp/upload.sav';

  // The game sends every colour as the classic text-mode palette's RGB
  // value; the page's own are those of an empty screen.
  const theme = { background: '#000000', foreground: '#aaaaaa' };
  const baseFontSize = 16;
  const term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    theme,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, "Courier New", monospace',
    fontSize: baseFontSize,
    lineHeight: 1,
    letterSpacing: 0,
    // Box, block and shade characters drawn by the widget, so they join.
    customGlyphs: true,
    cursorBlink: false,
    disableStdin: true,
    allowTransparency: false,
  });
  const screenBox = document.getElementById('screen');
  term.open(screenBox);
  // The WebGL renderer draws the custom glyphs; without WebGL the widget
  // draws with its own renderer and the font's glyphs.
  try {
    const webgl = new WebglAddon.WebglAddon();
    webgl.onContextLoss(() => webgl.dispose());
    term.loadAddon(webgl);
  } catch (e) {
    console.warn('pitchmore: no WebGL, the font draws the lines', e);
  }

  // 80x25 centred and as large as the window allows.
  function fit() {
    term.options.fontSize = baseFontSize;
    const cell = term.element.querySelector('.xterm-screen').getBoundingClientRect();
    const room = { width: window.innerWidth * 0.98, height: (window.innerHeight - 48) * 0.98 };
    const scale = Math.min(room.width / cell.width, room.height / cell.height);
    term.options.fontSize = Math.max(6, Math.floor(baseFontSize * scale));
  }
  fit();
  window.addEventListener('resize', fit);

  // Drawing. A count of pieces not yet parsed lets a test wait for the
  // widget; the budgets script times the first picture and a key's changes.
  let pending = 0;
  let firstPicture = null;
  let drawnWaiters = [];
  function draw(bytes) {
    ++pending;
    term.write(bytes, () => {
      --pending;
      if (firstPicture === null) {
        firstPicture = 0;
        requestAnimationFrame(() => { firstPicture = performance.now(); });
      }
      const waiters = drawnWaiters;
      drawnWaiters = [];
      for (const w of waiters) w(performance.now());
    });
  }
  function nextDraw() {
    return new Promise((done) => drawnWaiters.push(done));
  }
  function drawn() {
    return new Promise((done) => term.write('', done));
  }

  // Keys: typed keys wait here, in order, until the game takes them. The
  // named keys have numbers of their own (src/platform/web/web_keys.h), a
  // character is its code point.
  const named = { ArrowUp: -1, ArrowDown: -2, ArrowLeft: -3, ArrowRight: -4, Enter: -5, Escape: -6, Backspace: -7 };
  const queue = new Int32Array(256);
  let head = 0;
  let count = 0;
  let wake = null;
  let waits = 0;
  function push(event) {
    if (count === queue.length) return;  // a full buffer drops the key, as a keyboard's does
    queue[(head + count) % queue.length] = event;
    ++count;
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }
  function takeKey() {
    if (count === 0) return 0;
    const event = queue[head];
    head = (head + 1) % queue.length;
    --count;
    return event;
  }
  function keyTyped() {
    if (count > 0) return Promise.resolve();
    ++waits;
    return new Promise((done) => { wake = done; });
  }
  function keyEvent(e) {
    if (e.metaKey) return 0;
    // Ctrl or Alt alone make a shortcut; both together are AltGr.
    if (e.ctrlKey !== e.altKey) return 0;
    if (e.key in named) return named[e.key];
    const chars = [...e.key];
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }
  window.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLInputElement) return;
    const event = keyEvent(e);
    if (!event) return;
    e.preventDefault();
    e.stopPropagation();
    startAudio();
    push(event);
  }, true);

  // The speaker: a square wave, silent until the first key (browsers let a
  // page make sound only after the player has done something). The audio
  // runs only while a tone sounds: a running context costs processor time
  // even in silence.
  let audio = null;
  let oscillator = null;
  function startAudio() {
    if (audio !== null) return;
    try {
      audio = new AudioContext();
      if (oscillator === null) audio.suspend();
    } catch (e) {
      audio = undefined;
    }
  }
  function tone(hz) {
    if (!audio) return;
    if (oscillator === null) {
      audio.resume();
      const gain = audio.createGain();
      gain.gain.value = 0.05;
      gain.connect(audio.destination);
      oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.connect(gain);
      oscillator.start();
    }
    oscillator.frequency.setValueAtTime(hz, audio.currentTime);
  }
  function silence() {
    if (oscillator === null) return;
    oscillator.stop();
    oscillator.disconnect();
    oscillator = null;
    audio.suspend();
  }

  // The page's line beside the game.
  const noticeLine = document.getElementById('notice');
  function notice(text) {
    noticeLine.textContent = text;
  }

  // The saved game, kept in the browser's storage (IndexedDB).
  const continueButton = document.getElementById('continue');
  const downloadButton = document.getElementById('download');
  const uploadButton = document.getElementById('upload');
  const uploadInput = document.getElementById('upload-file');
  let ready = false;
  function haveSave() {
    return ready && Module.FS.analyzePath(saveFile).exists;
  }
  function showButtons() {
    const have = haveSave();
    continueButton.hidden = !have;
    downloadButton.disabled = !have;
  }
  function syncStorage() {
    return new Promise((done) => {
      Module.FS.syncfs(false, (err) => {
        if (err) notice('The browser did not keep the saved game: ' + err);
        showButtons();
        done();
      });
    });
  }
  function leaveButton(button) {
    button.blur();
    term.focus();
  }
  continueButton.addEventListener('click', () => {
    const next = new URLSearchParams(location.search);
    next.set('load', '');
    location.search = next.toString();
  });
  downloadButton.addEventListener('click', () => {
    leaveButton(downloadButton);
    if (!haveSave()) {
      notice('No saved game yet: Save in the main menu first.');
      return;
    }
    const bytes = Module.FS.readFile(saveFile);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'SAVEGAME.DAT';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  uploadButton.addEventListener('click', () => {
    leaveButton(uploadButton);
    uploadInput.value = '';
    uploadInput.click();
  });
  uploadInput.addEventListener('change', async () => {
    const file = uploadInput.files[0];
    if (!file || !ready) return;
    // A save is far smaller than this; the game refuses anything larger.
    const limit = (1 << 20) + 1;
    const bytes = new Uint8Array(await file.slice(0, limit).arrayBuffer());
    Module.FS.writeFile(checkedFile, bytes);
    const name = new TextEncoder().encode(file.name + '\0');
    const at = Module._malloc(name.length);
    Module.HEAPU8.set(name, at);
    const sound = Module._pm_web_check_save_file(at);
    Module._free(at);
    Module.FS.unlink(checkedFile);
    if (!sound) return;
    // The save it replaces is kept beside it, as a Save in the game keeps it.
    if (haveSave()) Module.FS.writeFile(backupFile, Module.FS.readFile(saveFile));
    Module.FS.writeFile(saveFile, bytes);
    await syncStorage();
    notice(file.name + ' is the saved game now: Continue plays it.');
  });

  // The address's options as the game's command line: ?seed=N and ?load.
  const args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('load')) {
    args.push('--load');
    // A reload begins again at the title, with Continue offered.
    params.delete('load');
    const rest = params.toString();
    history.replaceState(null, '', location.pathname + (rest ? '?' + rest : ''));
  }

  // The data files are fetched at once, beside the game's own files.
  const dataFiles = ['Teams.Dat', 'Fixtures.Dat'].map((name) =>
    fetch(name)
      .then((r) => (r.ok ? r.arrayBuffer() : null))
      .catch(() => null)
      .then((b) => [name, b]));

  let ended = false;
  window.Module = {
    arguments: args,
    web: { draw, takeKey, keyTyped, tone, silence, syncStorage, notice,
      ended(text) {
        ended = true;
        silence();
        notice(text.replace(/\.?$/, '.') + ' Reload the page to play again.');
      } },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/game');
      FS.mkdir('/save');
      FS.mount(FS.filesystems.IDBFS, {}, '/save');
      FS.chdir('/save');
      Module.addRunDependency('pitchmore-files');
      const storage = new Promise((done) => FS.syncfs(true, (err) => {
        if (err) notice('The browser\'s storage cannot be read: ' + err);
        done();
      }));
      Promise.all([storage, ...dataFiles]).then(([, ...files]) => {
        // A file that did not come is missing: the game says so as it starts.
        for (const [name, bytes] of files) if (bytes) FS.writeFile('/game/' + name, new Uint8Array(bytes));
        ready = true;
        showButtons();
        Module.removeRunDependency('pitchmore-files');
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // For the browser test and the budgets script: the widget, the waits for
  // a key, and the state of the game.
  window.pitchmore = {
    term,
    drawn,
    nextDraw,
    // When the first picture went to the screen (ms from navigation), or null.
    firstPicture: () => (firstPicture ? firstPicture : null),
    waits: () => waits,
    waiting: () => wake !== null,
    queued: () => count,
    pending: () => pending,
    ended: () => ended,
    // The speaker's audio: 'none' before the first key, then the context's state.
    audio: () => (audio ? audio.state : 'none'),
    screenText() {
      const rows = [];
      const buffer = term.buffer.active;
      for (let y = 0; y < 25; ++y) rows.push(buffer.getLine(y).translateToString(false).replace(/ +$/, ''));
      return rows;
    },
  };
})();
