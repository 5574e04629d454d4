// The page around the game: fetches its data with a progress bar, starts
// velmora.js, draws the finished pictures on the canvas scaled to the page,
// and gives the game's frame loop its waits (web_page.cpp calls these).
"use strict";

(() => {
  const kWidth = 640;
  const kHeight = 480;
  const body = document.body;
  const canvas = document.getElementById("canvas");
  const progress = document.getElementById("progress");
  const status = document.getElementById("status");
  const typing = document.getElementById("typing");

  // The game draws into a picture of the size its pictures' scale gives
  // (640 by 480 at 1x); the canvas shows it at the page's size in device
  // pixels, sharp on high-density screens.
  const picture = document.createElement("canvas");
  picture.width = kWidth;
  picture.height = kHeight;
  const pictureContext = picture.getContext("2d");
  let fitted = { width: 0, height: 0 };
  let sizeChanged = false;
  let firstFrame = false;
  // The parts of the picture drawn since it was last shown, [x, y, width,
  // height] each in the picture's pixels; or all of it. At rest only a
  // little changes (a turning piece), and scaling only that onto the canvas
  // costs a fraction of the whole picture's scaling.
  let changed = [];
  let whole = true;

  function fit() {
    const scale = Math.min(innerWidth / kWidth, innerHeight / kHeight);
    const cssWidth = Math.max(1, Math.floor(kWidth * scale));
    const cssHeight = Math.max(1, Math.floor(kHeight * scale));
    canvas.style.width = cssWidth + "px";
    canvas.style.height = cssHeight + "px";
    const ratio = devicePixelRatio || 1;
    const now = { width: Math.round(cssWidth * ratio), height: Math.round(cssHeight * ratio) };
    if (now.width !== fitted.width || now.height !== fitted.height) {
      fitted = now;
      sizeChanged = true;
      if (wake) wake();
      if (firstFrame) fetchScale();
    }
    whole = true;
    showPicture();
  }

  // The canvas takes no view of the game's shared memory: each part is
  // copied out first. In motion a frame has a hundred parts and more; they
  // share one buffer of the page's, as a new one each cost more than the
  // copy. A part larger than that buffer keeps (a whole frame) gets its own.
  const kStagingBytes = 1 << 20;
  const staging = new Uint8Array(kStagingBytes);
  function putPixels(shared, x, y, width, height) {
    const bytes = shared.length;
    let rgba;
    if (bytes <= kStagingBytes) {
      staging.set(shared);
      rgba = new Uint8ClampedArray(staging.buffer, 0, bytes);
    } else {
      rgba = new Uint8ClampedArray(bytes);
      rgba.set(shared);
    }
    pictureContext.putImageData(new ImageData(rgba, width, height), x, y);
    if (!whole) changed.push([x, y, width, height]);
  }

  function resizePicture(width, height) {
    picture.width = width;
    picture.height = height;
    whole = true;
  }

  function showPicture() {
    // SDL sets the canvas to the picture's size when it takes it over.
    if (canvas.width !== fitted.width || canvas.height !== fitted.height) {
      canvas.width = fitted.width;
      canvas.height = fitted.height;
      whole = true;
    }
    const context = canvas.getContext("2d");
    // Whole multiples stay sharp; other sizes are smoothed, as on the desktop.
    context.imageSmoothingEnabled =
      canvas.width % picture.width !== 0 || canvas.height % picture.height !== 0;
    context.imageSmoothingQuality = "high";
    if (whole) {
      context.drawImage(picture, 0, 0, canvas.width, canvas.height);
    } else {
      const sx = canvas.width / picture.width;
      const sy = canvas.height / picture.height;
      // The whole picture's draw, clipped to the canvas pixels the parts
      // reach: the smoothing weighs a changed pixel into its neighbours'
      // too, so those of a pixel more on each side are drawn again. One clip
      // of all the parts and one draw: in motion a frame changes a hundred
      // parts and more, and each draw of the picture costs a scaling of it.
      context.save();
      context.beginPath();
      for (const [x, y, width, height] of changed) {
        const left = Math.max(0, Math.floor((x - 1) * sx));
        const top = Math.max(0, Math.floor((y - 1) * sy));
        const right = Math.min(canvas.width, Math.ceil((x + width + 1) * sx));
        const bottom = Math.min(canvas.height, Math.ceil((y + height + 1) * sy));
        context.rect(left, top, right - left, bottom - top);
      }
      context.clip();
      context.drawImage(picture, 0, 0, canvas.width, canvas.height);
      context.restore();
    }
    changed = [];
    whole = false;
    if (!firstFrame && window.Module && Module.FS) {
      firstFrame = true;
      // The larger pictures come after the first frame, so they never hold it up.
      setTimeout(() => fetchScale().then(fetchLater), 0);
    }
  }

  function takeSizeChanged() {
    const was = sizeChanged;
    sizeChanged = false;
    return was ? 1 : 0;
  }

  // The frame loop's waits: until the next animation frame, or until input
  // comes (a gamepad sends no events: looked at each frame while one is there).
  let wake = null;
  let gamepads = 0;
  function wait(milliseconds, untilFrame) {
    return new Promise((resolve) => {
      let timer = 0;
      let frame = 0;
      let done = false;
      const finish = () => {
        if (done) return;
        done = true;
        wake = null;
        clearTimeout(timer);
        if (frame) cancelAnimationFrame(frame);
        resolve();
      };
      if (untilFrame || gamepads > 0) {
        frame = requestAnimationFrame(finish);
        if (untilFrame) return;
      }
      // After SDL's own handlers of the same event have queued it.
      wake = () => setTimeout(finish, 0);
      if (milliseconds >= 0) timer = setTimeout(finish, milliseconds);
    });
  }
  for (const kind of ["keydown", "keyup", "keypress", "mousedown", "mouseup", "mousemove",
    "wheel", "touchstart", "touchmove", "touchend", "touchcancel", "focus", "blur", "resize",
    "fullscreenchange", "visibilitychange", "gamepadconnected", "gamepaddisconnected"]) {
    addEventListener(kind, () => { if (wake) wake(); }, { capture: true, passive: true });
  }
  addEventListener("gamepadconnected", () => { gamepads += 1; });
  addEventListener("gamepaddisconnected", () => { gamepads = Math.max(0, gamepads - 1); });
  addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);

  // Full screen as the game asks for it. The browser grants it only within a
  // click or a key: one asked for before (at start-up, from the stored
  // choice) is made at the player's next click or key. Leaving it through the
  // browser (Escape) is told to the game, so that its choice follows.
  let fullScreenPending = false;
  let gameWantsFullScreen = false;
  let leftByBrowser = false;
  function requestFullScreen() {
    const element = document.documentElement;
    if (element.requestFullscreen) element.requestFullscreen().catch(() => {});
  }
  function fullScreen(on) {
    gameWantsFullScreen = !!on;
    fullScreenPending = false;
    if (on && !document.fullscreenElement) {
      const active = !navigator.userActivation || navigator.userActivation.isActive;
      if (active) requestFullScreen();
      else fullScreenPending = true;
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
    return 1;
  }
  for (const kind of ["pointerup", "keyup"]) {
    addEventListener(kind, () => {
      if (!fullScreenPending) return;
      fullScreenPending = false;
      requestFullScreen();
    }, { capture: true });
  }
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && gameWantsFullScreen) leftByBrowser = true;
  });
  function takeLeftFullScreen() {
    const left = leftByBrowser;
    leftByBrowser = false;
    if (left) gameWantsFullScreen = false;
    return left ? 1 : 0;
  }

  // The game's sound: an audio worklet (velmora-audio.js) at the game's own
  // rate, so that the browser resamples, playing what the game's thread
  // writes into the shared memory. While nothing plays the context rests: no
  // pull, no core woken. A browser that lets sound start only after a click
  // or a key gets the context resumed then. The latency asked for is the
  // browser's for playback: its device then takes ~23 ms at a time instead
  // of ~3 to 10, which wakes its audio threads a third as often.
  let audioContext = null;
  let audioNode = null;
  let audioWanted = false;
  let audioHeader = null;
  let audioAhead = 0;
  function startAudio(rate, memory, header, frames, capacity, chunk) {
    try {
      if (!audioContext) {
        audioContext = new AudioContext({ sampleRate: rate, latencyHint: "playback" });
      }
    } catch (error) {
      console.warn("velmora: no sound:", error.message);
      return 0;
    }
    if (audioContext.sampleRate !== rate || !audioContext.audioWorklet) return 0;
    // Twice what the device takes at a time, in whole chunks: a chunk of
    // room wakes the game's thread, which has the rest of the device's
    // period to fill it.
    // A device taking more than half the ring at a time gets the whole ring.
    const device = Math.ceil((audioContext.baseLatency || 0.01) * rate);
    const ahead = Math.min(capacity, Math.max(4, Math.ceil(2 * device / chunk)) * chunk);
    audioWanted = false;
    audioHeader = new Int32Array(memory, header, 5);
    audioAhead = ahead;
    audioContext.suspend().catch(() => {});
    audioContext.audioWorklet.addModule("velmora-audio.js").then(() => {
      if (audioNode) audioNode.disconnect();
      audioNode = new AudioWorkletNode(audioContext, "velmora-output", {
        numberOfInputs: 0,
        outputChannelCount: [2],
        processorOptions: { memory, header, frames, capacity, low: ahead - chunk },
      });
      audioNode.connect(audioContext.destination);
    }).catch((error) => console.warn("velmora: no sound:", error.message));
    return ahead;
  }
  function stopAudio() {
    audioWanted = false;
    if (audioNode) audioNode.disconnect();
    audioNode = null;
    if (audioContext) audioContext.suspend().catch(() => {});
  }
  function audioPlaying(on) {
    audioWanted = !!on;
    if (!audioContext) return;
    (on ? audioContext.resume() : audioContext.suspend()).catch(() => {});
  }
  for (const kind of ["pointerdown", "keydown", "touchend"]) {
    addEventListener(kind, () => {
      if (audioWanted && audioContext && audioContext.state === "suspended") {
        audioContext.resume().catch(() => {});
      }
    }, { capture: true, passive: true });
  }

  function openTab(url) {
    const tab = window.open(url, "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  }

  function showMessage(caption, text) {
    document.getElementById("message-caption").textContent = caption;
    document.getElementById("message-text").textContent = text;
    body.classList.add("message");
  }

  function gameEnded() {
    body.dataset.state = "ended";
    document.title = "Thanks for playing Velmora";
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  }
  document.getElementById("again").addEventListener("click", () => location.reload());

  // A phone shows its keyboard only for a focused text field: one out of
  // sight takes the focus while the game asks for typed text. SDL reads the
  // keys from the window either way.
  function textInput(on) {
    typing.value = "";
    if (on) typing.focus({ preventScroll: true });
    else if (document.activeElement === typing) canvas.focus({ preventScroll: true });
  }
  // A phone's keyboard sends its keys as "Unidentified" (or none at all) and
  // the text as input to the field: that text goes to the game here. A real
  // keyboard's keys reach the game through SDL, and their input is left.
  let keyNamed = false;
  typing.addEventListener("keydown", (event) => {
    keyNamed = event.key !== "Unidentified" && event.keyCode !== 229;
  });
  typing.addEventListener("beforeinput", (event) => {
    const named = keyNamed;
    keyNamed = false;
    if (named || !window.Module || !Module._velmora_web_type) return;
    event.preventDefault();
    if (event.inputType === "deleteContentBackward") {
      Module._velmora_web_type(8);
    } else if (event.data) {
      for (const character of event.data) Module._velmora_web_type(character.codePointAt(0));
    }
    if (wake) wake();
  });

  // The data, with a progress bar while it comes. Of the language archives
  // only the browser's languages' come first; the others follow once the game
  // runs, and a stored choice of another is fetched before it starts
  // (storage.js asks for it).
  const languageFile = /^res\/lang\/([A-Za-z_]+)\.dat$/;
  function browserLanguage(code) {
    const wanted = (navigator.languages && navigator.languages.length)
      ? navigator.languages : [navigator.language || ""];
    const names = wanted.map((tag) => tag.replace("-", "_").toLowerCase());
    const own = code.toLowerCase();
    return names.some((name) => name === own || name.split("_")[0] === own);
  }

  async function fetchFile(path, onBytes) {
    const response = await fetch(path);
    if (!response.ok) throw new Error(path + ": " + response.status);
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      if (onBytes) onBytes(value.length);
    }
    const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return { path: "/" + path, bytes };
  }

  let later = [];
  let scaled = [];  // the files drawn larger than 1x, by scale
  async function fetchData() {
    const list = await (await fetch("files.json")).json();
    scaled = list.filter((file) => file.scale > 1);
    const first = list.filter((file) => {
      if (file.scale > 1) return false;
      const language = file.path.match(languageFile);
      return !language || browserLanguage(language[1]);
    });
    later = list.filter((file) => file.scale === 1 && !first.includes(file));
    const total = first.reduce((sum, file) => sum + file.size, 0);
    let loaded = 0;
    const files = [];
    for (const file of first) {
      files.push(await fetchFile(file.path, (n) => {
        loaded += n;
        progress.style.width = (100 * loaded / total).toFixed(1) + "%";
      }));
    }
    return files;
  }

  // One of the later files now (a stored language's, before the game starts).
  function fetchLanguage(code) {
    const file = later.find((f) => f.path === "res/lang/" + code + ".dat");
    if (!file) return Promise.resolve(null);
    later = later.filter((f) => f !== file);
    return fetchFile(file.path);
  }

  function writeFile({ path, bytes }) {
    if (Module.FS.analyzePath(path).exists) return;
    Module.FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    Module.FS.writeFile(path, bytes);
  }

  let fetchingLater = false;
  async function fetchLater() {
    if (fetchingLater) return;
    fetchingLater = true;
    while (later.length) {
      const file = later.shift();
      try {
        writeFile(await fetchFile(file.path));
      } catch (error) {
        console.warn("velmora: " + file.path + " could not be loaded:", error.message);
      }
    }
    fetchingLater = false;
  }

  // The pictures drawn at the scale the canvas needs, chosen as the desktop
  // chooses for a window (the smallest at least as large as shown): only
  // that scale's, with the languages' the game has. They reach the game
  // together, or not at all: then it stays at 1x. The other languages' of
  // that scale come later, for a change in the options.
  const scaleState = { asked: false, wanted: 1, fetched: [], failed: [], done: Promise.resolve() };
  function fetchScale() {
    scaleState.asked = true;
    const scales = scaled.filter((f) => /^res\/images@/.test(f.path))
      .reduce((mask, f) => mask | (1 << f.scale), 0);
    const wanted = fitted.width > 0 && Module._velmora_web_picture_scale
      ? Module._velmora_web_picture_scale(fitted.width, fitted.height, scales) : 1;
    scaleState.wanted = wanted;
    if (wanted < 2 || scaleState.fetched.includes(wanted) || scaleState.failed.includes(wanted)) {
      return scaleState.done;
    }
    const ofScale = scaled.filter((f) => f.scale === wanted);
    const has = (f) => {
      const language = f.path.match(/^res\/lang\/([A-Za-z_]+)@/);
      return !language || Module.FS.analyzePath("/res/lang/" + language[1] + ".dat").exists;
    };
    const now = ofScale.filter(has);
    scaleState.fetched.push(wanted);
    const fetching = Promise.all(now.map((f) => fetchFile(f.path))).then((files) => {
      files.forEach(writeFile);
      sizeChanged = true;
      if (wake) wake();
      later.push(...ofScale.filter((f) => !has(f)));
      fetchLater();
    }, (error) => {
      scaleState.fetched = scaleState.fetched.filter((s) => s !== wanted);
      scaleState.failed.push(wanted);
      console.warn("velmora: the pictures at " + wanted + "x could not be loaded (" +
        error.message + "); the game stays at 1x");
    });
    scaleState.done = scaleState.done.then(() => fetching);
    return fetching;
  }

  async function start() {
    // The game's threads share memory, which a browser allows only to a page
    // sent with the two cross-origin headers (the README's hosting notes).
    if (!window.crossOriginIsolated) {
      status.textContent = "This page must be served with the headers " +
        "Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.";
      console.error("velmora: the page is not cross-origin isolated; the game cannot start");
      return;
    }
    // The data and the game's code come side by side: the code compiles
    // while the data arrives, and the game starts once both are there
    // (storage.js waits for the data).
    const data = fetchData().then((files) => {
      status.textContent = "Starting…";
      return files;
    }, (error) => {
      status.textContent = "The game's data could not be loaded (" + error.message + ").";
      console.error("velmora: cannot load the data:", error);
      throw error;
    });
    window.Module = {
      canvas,
      velmoraData: data,
      velmoraFetchLanguage: fetchLanguage,
      velmoraPage: {
        putPixels,
        showPicture,
        resizePicture,
        canvasSize: () => fitted,
        takeSizeChanged,
        // The picture as the game presented it, 640 by 480 times its scale,
        // and which scales were fetched (read by the tests).
        picture,
        scaleState,
        wait,
        fullScreen,
        takeLeftFullScreen,
        openTab,
        showMessage,
        gameEnded,
        textInput,
        startAudio,
        stopAudio,
        audioPlaying,
        audioContext: () => audioContext,
        // Frames kept ahead in the ring and frames found missing amid the
        // sound (read by the bench).
        audioRing: () => (audioHeader
          ? { ahead: audioAhead, missed: Atomics.load(audioHeader, 4) } : null),
        settingsHome: () => window.Module.velmoraSettingsHome,
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: () => {
        body.dataset.state = "playing";
        fit();
        canvas.focus({ preventScroll: true });
      },
    };
    const script = document.createElement("script");
    script.src = "velmora.js";
    document.body.appendChild(script);
  }
  start();
})();
