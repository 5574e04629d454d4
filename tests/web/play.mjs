// Plays the web build in headless Chromium as a player would:
//   node play.mjs URL REFERENCE_DIR SHOTS_DIR
// REFERENCE_DIR holds the desktop's headless frames of the same screens
// (velmora_screenshot's start.png, help.png, mode.png, records.png, and
// de/start.png), each also at 2x in a 2x/ folder beside it (those of a
// 1280 by 960 window). Each session has a profile of its own: English with
// a fresh storage, German on a screen of density 2, one without storage,
// one with a language chosen, one where sound waits for a click and a
// gamepad plays, and one that plays a game to its end (beside the others).
// Prints one line a check, and "N passed, N failed" at the end.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import puppeteer from "puppeteer-core";

import { cellCenter, readBoard, scoringSwap } from "./board.mjs";
import { check, differing, finish, GamePage, meanDifference, sleep } from "./page.mjs";

const [url, reference, shots] = process.argv.slice(2);
// Without `autoplay` the browser lets sound start only after a click or a key.
async function launch(language, profile, { autoplay = true } = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // A page that stopped answering fails its session within a minute.
    protocolTimeout: 60000,
    userDataDir: profile,
    args: ["--no-sandbox", `--lang=${language}`,
      `--accept-lang=${language},${language.split("-")[0]}`, "--disable-gpu",
      `--autoplay-policy=${autoplay ? "no-user-gesture-required" : "document-user-activation-required"}`],
    env: { ...process.env, LANGUAGE: language.replace("-", "_") },
  });
}

// A page of 1280 by 960 takes the 2x pictures; one of 640 by 480 the 1x
// ones, unless its density is 2.
async function newGamePage(browser, { width = 1280, height = 960, density = 1 } = {}) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ width, height, hasTouch: true, deviceScaleFactor: density });
  return new GamePage(page);
}

const kScore = [20, 10, 190, 50];  // the score's panel
const kBoard = [184, 7, 184 + 8 * 54, 7 + 8 * 54];

// Waits until the board stands still (foods fallen, sparkles gone).
async function settledBoard(game) {
  let last = await game.pixels();
  for (let i = 0; i < 40; i += 1) {
    await sleep(250);
    const now = await game.pixels();
    if (differing(now, last, kBoard) < 0.002) return now;
    last = now;
  }
  return last;
}

// Plays one scoring move with `play(from, to)`; true when the score changed.
async function scoreWith(game, name, play) {
  const before = await settledBoard(game);
  const swap = scoringSwap(readBoard(before));
  if (!check(`the board read for ${name} shows a move that scores`, swap !== null)) return null;
  await play(swap[0], swap[1]);
  const after = await settledBoard(game);
  const scoreDiff = differing(after, before, kScore);
  check(`${name} scores`, scoreDiff > 0.01, `score panel ${(100 * scoreDiff).toFixed(1)} % changed`);
  return after;
}

// The desktop's frame of `file` at `scale`: de/start.png at 2x is de/2x/start.png.
const referenceOf = (file, scale) =>
  join(reference, dirname(file), scale > 1 ? `${scale}x` : "", basename(file));

// The presented frame against the desktop's of the same screen, at the
// scale the page presents.
async function compareWith(game, file, name, limit) {
  const scale = await game.scale();
  const frame = await game.frame();
  const diff = differing(frame.data, await game.decodePng(referenceOf(file, scale)),
    [0, 0, frame.width, frame.height], 8, frame.width);
  return check(name, diff < limit,
    `at ${scale}x, ${(100 * diff).toFixed(2)} % of pixels differ from the desktop's`);
}

function endOfSession(game, name) {
  check(`${name}: no error in the console`, game.errors.length === 0, game.errors.join("; "));
  check(`${name}: nothing on the game's standard error`, game.gameWarnings.length === 0,
    game.gameWarnings.join("; "));
}

async function englishSession(profile) {
  const browser = await launch("en-US", profile);
  try {
    const game = await newGamePage(browser);
    const firstFrame = await game.open(url);
    console.log(`first frame ${firstFrame} ms after the page was asked for`);
    check("a page of 1280 by 960 shows the 2x pictures", (await game.scale()) === 2,
      `at ${await game.scale()}x`);
    await sleep(1500);
    await compareWith(game, "start.png", "the main menu matches the desktop's frame", 0.01);
    await game.screenshot(join(shots, "menu.png"));

    await game.click(320, 201);  // New Game
    await game.page.keyboard.type("Ann");
    await sleep(300);
    await game.screenshot(join(shots, "name-entry.png"));
    await game.page.keyboard.press("Enter");
    await sleep(800);
    await compareWith(game, "help.png", "New Game and a typed name open the help", 0.05);
    await game.screenshot(join(shots, "help.png"));

    await game.click(477, 418);  // the help's OK: the mode choice
    await sleep(400);
    await compareWith(game, "mode.png", "the help's OK opens the mode choice", 0.05);
    await game.screenshot(join(shots, "mode.png"));
    await game.click(195, 227);  // the timed game
    await game.click(235, 341, 1000);  // Play
    await game.screenshot(join(shots, "board.png"));

    const played = await scoreWith(game, "a move with the mouse", async (a, b) => {
      await game.click(...cellCenter(...a), 150);
      await game.click(...cellCenter(...b), 150);
    });
    await game.screenshot(join(shots, "scored.png"));

    // The move was saved: the page loaded again continues the same board.
    if (played) {
      await sleep(1500);
      await game.open(url);
      await sleep(800);
      await game.screenshot(join(shots, "menu-continue.png"));
      await game.click(320, 161, 1000);  // Continue
      const continued = await settledBoard(game);
      const boardDiff = differing(continued, played, kBoard);
      check("reloaded, Continue shows the same board", boardDiff < 0.05,
        `${(100 * boardDiff).toFixed(2)} % of the board differs`);
      await game.screenshot(join(shots, "continued.png"));
    }

    // The keyboard: to the top-left corner, then to the first cell, Space
    // picks it, an arrow and Space swap it with the second.
    const keys = game.page.keyboard;
    await scoreWith(game, "a move with the keyboard", async (a, b) => {
      for (let i = 0; i < 8; i += 1) {
        await keys.press("ArrowUp");
        await keys.press("ArrowLeft");
      }
      for (let i = 0; i < a[0]; i += 1) await keys.press("ArrowDown");
      for (let i = 0; i < a[1]; i += 1) await keys.press("ArrowRight");
      await keys.press("Space");
      await sleep(100);
      await keys.press(b[0] > a[0] ? "ArrowDown" : "ArrowRight");
      await keys.press("Space");
      await sleep(150);
    });

    await scoreWith(game, "a touch swipe", async (a, b) => {
      await game.swipe(...cellCenter(...a), ...cellCenter(...b), 150);
    });
    await game.screenshot(join(shots, "swiped.png"));

    // Exit leaves the page saying thanks, not a dead canvas.
    await game.click(85, 460, 500);  // the panel's Menu
    await game.click(320, 321, 500);  // Exit
    await game.click(250, 282, 1500);  // Yes
    const state = await game.page.evaluate(() => document.body.dataset.state);
    check("Exit leaves the thanks page", state === "ended", `page state ${state}`);
    await game.screenshot(join(shots, "ended.png"));
    endOfSession(game, "English");
  } finally {
    await browser.close();
  }
}

// The browser's language picks the game's: German, on a screen of density
// 2, where a page of 640 by 480 takes the 2x pictures and only those.
async function germanSession(profile) {
  const browser = await launch("de-DE", profile);
  try {
    const game = await newGamePage(browser, { width: 640, height: 480, density: 2 });
    const larger = [];
    game.page.on("request", (r) => {
      const name = r.url().match(/\/res\/(.*@\d+x\.dat)$/);
      if (name) larger.push(name[1]);
    });
    await game.open(url);
    await sleep(1500);
    check("a density of 2 fetches the 2x pictures, and no others",
      larger.includes("images@2x.dat") && larger.includes("lang/de@2x.dat") &&
      larger.every((name) => /@2x\.dat$/.test(name)), larger.join(" "));
    check("a density of 2 shows the 2x pictures", (await game.scale()) === 2,
      `at ${await game.scale()}x`);
    await compareWith(game, "de/start.png", "German from the browser's language", 0.01);
    await game.screenshot(join(shots, "menu-de.png"));
    // The 2x frame, reduced to 1x, is the 1x frame but for the finer edges.
    const reduced = await game.pixels();
    const oneX = await game.decodePng(referenceOf("de/start.png", 1));
    const share = differing(reduced, oneX, [0, 0, 640, 480], 32);
    const mean = meanDifference(reduced, oneX);
    check("the 2x frame reduced to 1x matches the 1x frame closely", share < 0.03 && mean < 3,
      `${(100 * share).toFixed(2)} % of pixels differ by more than 32, mean ${mean.toFixed(2)}`);

    // A high-density screen: the canvas has a pixel for each device pixel.
    const sizes = await game.page.evaluate(() => [canvas.width, canvas.getBoundingClientRect().width]);
    check("the canvas is drawn at the screen's density", sizes[0] === Math.round(sizes[1] * 2),
      `${sizes[0]} pixels across ${sizes[1]} CSS pixels`);

    // Dialogs take taps; Web Site opens a new tab, and the game's stays.
    await game.tap(320, 241, 600);  // Optionen
    await game.screenshot(join(shots, "options-de.png"));
    const opened = browser.waitForTarget((t) => t.url().startsWith("https://velmora.example"),
      { timeout: 5000 }).catch(() => null);
    await game.tap(234, 362, 600);  // Webseite
    const tab = await opened;
    check("Web Site opens a new tab", tab !== null);
    if (tab) await (await tab.page())?.close();
    await game.page.bringToFront();
    const state = await game.page.evaluate(() => document.body.dataset.state);
    check("the game's own tab plays on", state === "playing", `page state ${state}`);

    // F11 goes to the page, and full screen follows the game's choice: the
    // stored one (a first start's: full screen) came with the first tap, the
    // new tab left it, and the game was told.
    const fullScreen = () => game.page.evaluate(() => !!document.fullscreenElement);
    await game.tap(403, 402, 400);  // Abbrechen
    const before = await fullScreen();
    await game.page.keyboard.press("F11");
    await sleep(600);
    const switched = await fullScreen();
    await game.screenshot(join(shots, "full-screen-de.png"));
    await game.page.keyboard.press("F11");
    await sleep(600);
    check("F11 switches full screen and back", switched !== before && (await fullScreen()) === before,
      `${before} -> ${switched}`);
    endOfSession(game, "German");
  } finally {
    await browser.close();
  }
}

// No storage (a private window, storage switched off): the same notice as an
// unwritable settings folder, and the game plays on. The network fails the
// larger pictures too: the game stays at 1x.
async function noStorageSession(profile) {
  const browser = await launch("en-US", profile);
  try {
    const game = await newGamePage(browser);
    await game.page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { get: () => undefined });
      const fetchFile = window.fetch;
      window.fetch = (resource, ...rest) => (/@\d+x\.dat$/.test(String(resource))
        ? Promise.reject(new TypeError("Failed to fetch")) : fetchFile(resource, ...rest));
    });
    await game.open(url);
    const state = await game.page.evaluate(() => Module.velmoraPage.scaleState);
    check("a failed fetch of the 2x pictures leaves the game at 1x",
      (await game.scale()) === 1 && state.wanted === 2 && state.failed.includes(2),
      `at ${await game.scale()}x, ${JSON.stringify(state)}`);
    await sleep(800);
    await game.tap(320, 201);  // New Game
    // A phone's keyboard: its field has the focus, its keys are unnamed, and
    // the text comes as input; OK takes the name only when there is one.
    const focused = await game.page.evaluate(() => document.activeElement.id);
    check("the name entry brings up a phone's keyboard", focused === "typing", `focus on ${focused}`);
    await game.page.evaluate(() => {
      const field = document.getElementById("typing");
      for (const data of ["A", "nx", null, "n"]) {
        field.dispatchEvent(new KeyboardEvent("keydown", { key: "Unidentified", bubbles: true }));
        field.dispatchEvent(new InputEvent("beforeinput", {
          data, inputType: data ? "insertText" : "deleteContentBackward", cancelable: true,
          bubbles: true }));
      }
    });
    await sleep(300);
    await game.screenshot(join(shots, "phone-typed.png"));
    await game.page.keyboard.press("Enter");
    await sleep(800);
    await game.screenshot(join(shots, "no-storage.png"));
    const help = await game.decodePng(join(reference, "help.png"));
    const noticeDiff = differing(await game.pixels(), help);
    check("without storage a notice comes before the help", noticeDiff > 0.2,
      `${(100 * noticeDiff).toFixed(1)} % differs from the help`);
    await game.click(320, 290, 600);  // the notice's OK
    await compareWith(game, "help.png", "the game plays on: the help", 0.05);
    const expected = /storage is unavailable|pictures at 2x could not be loaded/;
    game.gameWarnings = game.gameWarnings.filter((line) => !expected.test(line));
    endOfSession(game, "no storage");
  } finally {
    await browser.close();
  }
}

// A language chosen in the options, not the browser's: its archive, which
// the page fetches only later, is there at the next start.
async function chosenLanguageSession(profile) {
  const browser = await launch("en-US", profile);
  try {
    const game = await newGamePage(browser, { width: 640, height: 480 });
    await game.open(url);
    await sleep(800);
    await game.click(320, 241, 500);  // Options
    await game.click(403, 246, 300);  // Language: Automatic, English...
    await game.click(403, 246, 300);  // ... Deutsch
    await game.click(234, 402, 1000);  // OK
    await game.open(url);
    await sleep(1000);
    await compareWith(game, "de/start.png", "a chosen language at the next start", 0.01);
    endOfSession(game, "chosen language");
  } finally {
    await browser.close();
  }
}

// The first screens of a new game, by mouse and keys, up to the timed game's board.
async function startTimedGame(game, name) {
  await game.click(320, 201);  // New Game
  await game.page.keyboard.type(name);
  await sleep(300);
  await game.page.keyboard.press("Enter");
  await sleep(800);
  await game.click(477, 418);  // the help's OK: the mode choice
  await game.click(195, 227);  // the timed game
  await game.click(235, 341, 1000);  // Play
}

// In motion on a canvas the picture is smoothed onto (1440 by 1080, the 3x
// pictures reduced): the canvas as drawn from the changed parts matches the
// whole picture drawn anew, at several frames while the board falls in.
async function smoothedMotionSession(profile) {
  const browser = await launch("en-US", profile);
  try {
    const game = await newGamePage(browser, { width: 1920, height: 1080 });
    await game.open(url);
    check("a canvas of 1440 by 1080 shows the 3x pictures", (await game.scale()) === 3,
      `at ${await game.scale()}x`);
    await game.click(320, 201);  // New Game
    await game.page.keyboard.type("Kim");
    await game.page.keyboard.press("Enter");
    await sleep(800);
    await game.click(477, 418);  // the help's OK: the mode choice
    await game.click(195, 227);  // the timed game
    await game.click(235, 341, 300);  // Play: the board falls in
    const samples = [];
    for (let i = 0; i < 6; i += 1) {
      samples.push(await game.page.evaluate(() => {
        const context = document.getElementById("canvas").getContext("2d");
        const { width, height } = context.canvas;
        const drawn = context.getImageData(0, 0, width, height).data;
        dispatchEvent(new Event("resize"));  // the whole picture drawn anew
        const anew = context.getImageData(0, 0, width, height).data;
        let differ = 0;
        let sum = 0;
        for (let at = 0; at < drawn.length; at += 1) {
          if (drawn[at] !== anew[at]) differ += 1;
          sum = (sum + anew[at] * (at % 251)) % 1000000007;
        }
        return { width, differ, sum };
      }));
      await sleep(170);
    }
    const moving = new Set(samples.map((s) => s.sum)).size > 1;
    check("the board moves on a smoothed canvas", samples[0].width === 1440 && moving,
      `canvas ${samples[0].width} wide, ${moving ? "moving" : "still"}`);
    const differ = samples.reduce((n, s) => n + s.differ, 0);
    check("in motion the changed parts drawn match the whole picture drawn", differ === 0,
      `${differ} values differ`);
    endOfSession(game, "smoothed motion");
  } finally {
    await browser.close();
  }
}

// The browser's gamepad as the page sees it, made before the page loads: a
// standard pad whose buttons the test presses; the browser tells the page
// of it with its first press, as a real pad's first use does. And the
// sound: what the game's worklet plays goes to an analyser too.
function fakeGamepadAndListen() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = {
    id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
    timestamp: 1, axes: [0, 0, 0, 0], buttons,
  };
  Object.defineProperty(navigator, "getGamepads", { value: () => [pad, null, null, null],
    configurable: true });
  window.velmoraTestPad = {
    connect() {
      const event = new Event("gamepadconnected");
      event.gamepad = pad;
      dispatchEvent(event);
    },
    set(button, on) {
      buttons[button] = { pressed: on, touched: on, value: on ? 1 : 0 };
      pad.timestamp += 1;
    },
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const out = connect.call(this, target, ...rest);
    if (this instanceof AudioWorkletNode && target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      connect.call(this, analyser);
      window.velmoraTestAnalyser = analyser;
    }
    return out;
  };
  // The loudest sample the worklet played of late.
  window.velmoraTestPeak = () => {
    const analyser = window.velmoraTestAnalyser;
    if (!analyser) return 0;
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    return samples.reduce((peak, v) => Math.max(peak, Math.abs(v)), 0);
  };
}

// The loudest the worklet played over `ms`, and the audio context's state.
async function listen(game, ms) {
  let peak = 0;
  for (let waited = 0; waited < ms; waited += 100) {
    peak = Math.max(peak, await game.look(() => window.velmoraTestPeak()));
    await sleep(100);
  }
  const state = await game.look(() => {
    const context = Module.velmoraPage.audioContext();
    return context ? context.state : "none";
  });
  return { peak, state };
}

// A browser that starts sound only after the player's first click or key:
// silent before, the music playing after a real click. Then a move played
// with a gamepad, on a canvas that takes the 4x pictures (the most memory).
async function soundAndGamepadSession(profile) {
  const browser = await launch("en-US", profile, { autoplay: false });
  try {
    const game = await newGamePage(browser, { width: 1280, height: 960, density: 2 });
    await game.page.evaluateOnNewDocument(fakeGamepadAndListen);
    await game.open(url);
    check("a canvas of 2560 by 1920 shows the 4x pictures", (await game.scale()) === 4,
      `at ${await game.scale()}x`);
    const before = await listen(game, 1500);
    check("before a click the sound waits", before.state === "suspended" && before.peak === 0,
      `context ${before.state}, peak ${before.peak.toFixed(3)}`);
    await game.click(600, 300);  // the board beside the menu: nothing to press there
    let after = { peak: 0, state: "none" };
    for (let i = 0; i < 5 && after.peak < 0.01; i += 1) after = await listen(game, 600);
    check("after a click the music plays", after.state === "running" && after.peak >= 0.01,
      `context ${after.state}, peak ${after.peak.toFixed(3)}`);

    await startTimedGame(game, "Pat");
    await game.page.evaluate(() => window.velmoraTestPad.connect());
    const press = async (button) => {
      await game.page.evaluate((b) => window.velmoraTestPad.set(b, true), button);
      await sleep(60);
      await game.page.evaluate((b) => window.velmoraTestPad.set(b, false), button);
      await sleep(60);
    };
    const kA = 0, kUp = 12, kDown = 13, kLeft = 14, kRight = 15;
    await scoreWith(game, "a move with the gamepad", async (a, b) => {
      for (let i = 0; i < 8; i += 1) {
        await press(kUp);
        await press(kLeft);
      }
      for (let i = 0; i < a[0]; i += 1) await press(kDown);
      for (let i = 0; i < a[1]; i += 1) await press(kRight);
      await press(kA);
      await press(b[0] > a[0] ? kDown : kRight);
      await press(kA);
      await sleep(150);
    });
    await game.screenshot(join(shots, "gamepad.png"));
    endOfSession(game, "sound and gamepad");
  } finally {
    await browser.close();
  }
}

// The game's clock as the page sees it, made to run `speed` times as fast
// from when the test asks: a timed game runs out in seconds.
function fastClock() {
  const now = performance.now.bind(performance);
  let speed = 1;
  let realBase = 0;
  let shownBase = 0;
  performance.now = () => shownBase + (now() - realBase) * speed;
  window.velmoraTestClock = (times) => {
    shownBase = performance.now();
    realBase = now();
    speed = times;
  };
}

// The timed game's records in the browser's storage, as the game wrote them:
// [{ score, name }] (twelve entries of a score and a name of 64 bytes).
async function storedRecords(game) {
  return game.page.evaluate(() => {
    const hive = "/persist/velmora/user.reg";
    if (!Module.FS.analyzePath(hive).exists) return [];
    const text = Module.FS.readFile(hive, { encoding: "utf8" });
    const found = text.match(/"Timed Records"=hex:((?:[0-9a-fA-F]{2},?|\\\r?\n\s*)*)/);
    if (!found) return [];
    const bytes = (found[1].match(/[0-9a-fA-F]{2}/g) || []).map((h) => parseInt(h, 16));
    const i32 = (at) => (bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    const entries = [];
    for (let i = 0; i < Math.min(i32(0), 12); i += 1) {
      const at = 8 + i * 68;
      const name = String.fromCharCode(...bytes.slice(at + 4, at + 68)).replace(/\0.*$/s, "");
      entries.push({ score: i32(at), name });
    }
    return entries;
  });
}

// The rows of the records' board that differ from the desktop's records of
// a first start (twelve "Player" rows).
const kRecordRows = 12;
function changedRows(pixels, defaults) {
  const rows = [];
  for (let i = 0; i < kRecordRows; i += 1) {
    const y = 79 + 26 * i;
    if (differing(pixels, defaults, [121, y + 2, 521, y + 24]) > 0.02) rows.push(i);
  }
  return rows;
}

// A timed game played to its end: the records show the typed name, and a
// reload keeps them. Runs beside the other sessions, in its own browser.
async function recordsSession(profile) {
  const browser = await launch("en-US", profile);
  try {
    const game = await newGamePage(browser, { width: 640, height: 480 });
    await game.page.evaluateOnNewDocument(fastClock);
    await game.open(url);
    await sleep(800);
    await startTimedGame(game, "Zoe");
    // Enough lines to beat the lowest of the first records (100), with the
    // clock a little faster; then it runs out fast.
    await game.page.evaluate(() => window.velmoraTestClock(3));
    for (let move = 0; move < 10; move += 1) {
      const swap = scoringSwap(readBoard(await settledBoard(game)));
      if (!swap) break;
      await game.click(...cellCenter(...swap[0]), 100);
      await game.click(...cellCenter(...swap[1]), 100);
    }
    await game.page.evaluate(() => window.velmoraTestClock(20));
    const ended = await game.page.waitForFunction(() => {
      const hive = "/persist/velmora/user.reg";
      return Module.FS.analyzePath(hive).exists &&
        /"Timed Records"/.test(Module.FS.readFile(hive, { encoding: "utf8" }));
    }, { timeout: 60000, polling: 200 }).then(() => true, () => false);
    check("the timed game runs out", ended);
    await sleep(500);
    await game.screenshot(join(shots, "time-over.png"));
    await game.click(319, 278, 300);  // the time-over message's OK
    const defaults = await game.decodePng(join(reference, "records.png"));
    let shown = null;
    for (let i = 0; i < 60 && !shown; i += 1) {
      await sleep(250);
      const now = await game.pixels();
      if (differing(now, defaults, [80, 12, 560, 468]) < 0.1) shown = now;
    }
    check("after the game the records open", shown !== null);
    await game.screenshot(join(shots, "records-after-game.png"));
    const stored = await storedRecords(game);
    const entry = stored.findIndex((e) => e.name === "Zoe");
    check("the records hold the typed name with the game's score",
      entry >= 0 && stored[entry].score > 100, JSON.stringify(stored[entry] || stored));
    const rows = shown ? changedRows(shown, defaults) : [];
    check("the records show the new entry in its row", entry >= 0 && rows.includes(entry),
      `rows ${rows.join(",")} differ from a first start's`);

    await game.page.evaluate(() => window.velmoraTestClock(1));
    await sleep(1500);
    await game.open(url);
    await sleep(800);
    await game.click(320, 281, 800);  // the menu's Records
    await game.screenshot(join(shots, "records-reloaded.png"));
    const again = changedRows(await game.pixels(), defaults);
    check("reloaded, the records still show it", rows.length > 0 &&
      again.join(",") === rows.join(","), `rows ${again.join(",")} differ from a first start's`);
    endOfSession(game, "records");
  } finally {
    await browser.close();
  }
}

async function run(session) {
  const profile = mkdtempSync(join(tmpdir(), "velmora-web-"));
  try {
    await session(profile);
  } catch (error) {
    check(`${session.name} ran to its end`, false, error.stack);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

// The game played to its end waits on the game's clock: beside the others.
const beside = run(recordsSession);
for (const session of [englishSession, germanSession, noStorageSession, chosenLanguageSession,
  soundAndGamepadSession, smoothedMotionSession]) {
  await run(session);
}
await beside;
finish();
