// Driving the game's page: the picture it presented, clicks and keys at
// picture coordinates, and what the console said.
import { readFileSync } from "node:fs";

// For scripts outside this folder (bench/web/), which cannot resolve it.
export { default as puppeteer } from "puppeteer-core";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.gameWarnings = [];
    page.on("console", (message) => {
      const text = message.text();
      // Chromium's note that a driven touch came while it still deemed a
      // gesture under way: about the test's synthetic touches, not the game.
      if (/^Ignored attempt to cancel a touch\w+ event with cancelable=false/.test(text)) return;
      if (message.type() === "error") this.errors.push(text);
      // The game's standard error comes as warnings: its own lines are faults.
      else if (message.type() === "warn" && /^velmora:/.test(text)) this.gameWarnings.push(text);
    });
    page.on("pageerror", (error) => this.errors.push("page error: " + error.message));
  }

  async open(url) {
    const started = Date.now();
    await this.page.goto(url, { waitUntil: "load" });
    await this.page.waitForFunction(() => document.body.dataset.state === "playing",
      { timeout: 60000 });
    // The first frame: the picture is no longer blank.
    await this.page.waitForFunction(() => {
      const data = Module.velmoraPage.picture.getContext("2d").getImageData(0, 0, 640, 480).data;
      for (let i = 0; i < data.length; i += 4 * 97) if (data[i] || data[i + 1] || data[i + 2]) return true;
      return false;
    }, { timeout: 60000, polling: 20 });
    return Date.now() - started;
  }

  async box() {
    return (await this.page.$("#canvas")).boundingBox();
  }

  async at(x, y) {
    const b = await this.box();
    return [b.x + (x + 0.5) * b.width / 640, b.y + (y + 0.5) * b.height / 480];
  }

  async click(x, y, settle = 400) {
    const [px, py] = await this.at(x, y);
    await this.page.mouse.click(px, py);
    await sleep(settle);
  }

  async tap(x, y, settle = 400) {
    const [px, py] = await this.at(x, y);
    await this.page.touchscreen.tap(px, py);
    await sleep(settle);
  }

  // A finger put down at one point and moved to another before it lifts.
  async swipe(x0, y0, x1, y1, settle = 400) {
    const [ax, ay] = await this.at(x0, y0);
    const [bx, by] = await this.at(x1, y1);
    const touch = this.page.touchscreen;
    await touch.touchStart(ax, ay);
    for (let i = 1; i <= 5; i += 1) {
      await touch.touchMove(ax + (bx - ax) * i / 5, ay + (by - ay) * i / 5);
      await sleep(16);
    }
    await touch.touchEnd();
    await sleep(settle);
  }

  // The presented picture's RGBA bytes, 640 by 480.
  async pixels() {
    const bytes = await this.page.evaluate(() => {
      const data = Module.velmoraPage.picture.getContext("2d").getImageData(0, 0, 640, 480).data;
      let text = "";
      for (let i = 0; i < data.length; i += 8192) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
      }
      return btoa(text);
    });
    return new Uint8Array(Buffer.from(bytes, "base64"));
  }

  // A PNG file's RGBA bytes, decoded by the browser.
  async decodePng(path) {
    const url = "data:image/png;base64," + readFileSync(path).toString("base64");
    const bytes = await this.page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = image.width;
      c.height = image.height;
      const context = c.getContext("2d");
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, c.width, c.height).data;
      let text = "";
      for (let i = 0; i < data.length; i += 8192) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
      }
      return btoa(text);
    }, url);
    return new Uint8Array(Buffer.from(bytes, "base64"));
  }

  async screenshot(path) {
    await this.page.screenshot({ path });
  }
}

// The share of pixels that differ by more than `tolerance` in any channel,
// within the rectangle [x0, x1) by [y0, y1).
export function differing(a, b, [x0, y0, x1, y1] = [0, 0, 640, 480], tolerance = 8) {
  let count = 0;
  for (let y = y0; y < y1; y += 1) {
    for (let x = x0; x < x1; x += 1) {
      const i = (y * 640 + x) * 4;
      if (Math.abs(a[i] - b[i]) > tolerance || Math.abs(a[i + 1] - b[i + 1]) > tolerance ||
          Math.abs(a[i + 2] - b[i + 2]) > tolerance) count += 1;
    }
  }
  return count / ((x1 - x0) * (y1 - y0));
}
