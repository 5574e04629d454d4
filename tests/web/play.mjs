// Plays the web build in headless Chromium as a player would:
//   node play.mjs URL REFERENCE_DIR SHOTS_DIR
// REFERENCE_DIR holds the desktop's headless frames of the same screens
// (velmora_screenshot's start.png, help.png, mode.png, and de/start.png).
// Four sessions, each in a profile of its own: English with a fresh
// storage, German, one without storage, and one with a language chosen.
// Prints one line a check, and "N passed, N failed" at the end.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

import { cellCenter, readBoard, scoringSwap } from "./board.mjs";
import { differing, GamePage, sleep } from "./page.mjs";

const [url, reference, shots] = process.argv.slice(2);
let passed = 0;
let failed = 0;
function check(name, ok, detail = "") {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? " (" + detail + ")" : ""}`);
  return ok;
}

async function launch(language, profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", `--lang=${language}`, `--accept-lang=${language},${language.split("-")[0]}`, "--autoplay-policy=no-user-gesture-required",
      "--disable-gpu"],
    env: { ...process.env, LANGUAGE: language.replace("-", "_") },
  });
}

async function newGamePage(browser, deviceScaleFactor = 1) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ width: 1280, height: 960, hasTouch: true, deviceScaleFactor });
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

async function compareWith(game, file, name, limit) {
  const diff = differing(await game.pixels(), await game.decodePng(join(reference, file)));
  return check(name, diff < limit, `${(100 * diff).toFixed(2)} % of pixels differ from the desktop's`);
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

// The browser's language picks the game's: German.
async function germanSession(profile) {
  const browser = await launch("de-DE", profile);
  try {
    const game = await newGamePage(browser, 2);
    await game.open(url);
    await sleep(1500);
    await compareWith(game, "de/start.png", "German from the browser's language", 0.01);
    await game.screenshot(join(shots, "menu-de.png"));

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
// unwritable settings folder, and the game plays on.
async function noStorageSession(profile) {
  const browser = await launch("en-US", profile);
  try {
    const game = await newGamePage(browser);
    await game.page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { get: () => undefined });
    });
    await game.open(url);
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
    const expected = /storage is unavailable/;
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
    const game = await newGamePage(browser);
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

for (const session of [englishSession, germanSession, noStorageSession, chosenLanguageSession]) {
  const profile = mkdtempSync(join(tmpdir(), "velmora-web-"));
  try {
    await session(profile);
  } catch (error) {
    check(`${session.name} ran to its end`, false, error.stack);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
