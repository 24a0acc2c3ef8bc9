// The page side of the web platform, built into himur.js: paints the framebuffer onto the
// canvas once a frame, wakes the program's waits on keys or a worker's timer, plays the tone
// and reports the end.
var himurWeb = (Module.himurWeb = (function () {
  const page = Module.page; // set by the page before himur.js loads
  const kWidth = 640;
  const kHeight = 480;
  // What the page does with a key-down, numbered as the program's WebKeyUse numbers it (a test
  // of the native build reads these numbers here and compares them with it).
  const kKeyUse = { passOn: 0, keep: 1, toggleFullScreen: 2 };
  let platform = 0; // the running program's platform, 0 between runs
  let pixelsAt = 0;
  let paletteAt = 0;
  let framePending = false;
  let changed = null; // the part of the screen drawn since the last paint: [l, t, r, b]
  let wakeWaiter = null;
  let restartRequested = false;
  let restartWaiter = null;
  let audio = null;
  let toneHz = 0;
  let muted = false;
  const wakeTimer = makeWakeTimer();
  const context = page.canvas.getContext("2d", { alpha: false });
  const image = context.createImageData(kWidth, kHeight);
  const imageWords = new Uint32Array(image.data.buffer);

  // Palette entries 0xRRGGBB as the canvas's RGBA bytes in memory order.
  function canvasColours() {
    const colours = new Uint32Array(16);
    for (let i = 0; i < 16; ++i) {
      const rgb = HEAPU32[(paletteAt >> 2) + i];
      colours[i] = 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
    }
    return colours;
  }

  // Paints the part of the screen drawn since the last paint.
  function paint() {
    framePending = false;
    if (pixelsAt === 0 || changed === null) return;
    // No destructuring here: the build's JavaScript optimizer drops it.
    const left = changed[0];
    const top = changed[1];
    const right = changed[2];
    const bottom = changed[3];
    changed = null;
    const colours = canvasColours();
    for (let y = top; y <= bottom; ++y) {
      for (let i = y * kWidth + left, end = y * kWidth + right; i <= end; ++i) {
        imageWords[i] = colours[HEAPU8[pixelsAt + i]];
      }
    }
    context.putImageData(image, 0, 0, left, top, right - left + 1, bottom - top + 1);
    page.painted();
  }

  function frameDue(left, top, right, bottom) {
    page.drawn(top);
    changed = changed === null ? [left, top, right, bottom]
      : [Math.min(changed[0], left), Math.min(changed[1], top),
         Math.max(changed[2], right), Math.max(changed[3], bottom)];
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(paint);
  }

  // Timers that keep real time in a hidden tab: browsers throttle a hidden page's own timers
  // to about one a second, but not those of a dedicated worker, whose message wakes the page
  // at once. The page's own timers stand in where no worker can be made.
  // Firefox fires a timer of a tenth of a second up to 14 ms late now and then (a short one
  // 1 to 3 ms), which would push the reading that ends a step of the answer timer into the
  // next hundredth: the worker sets a long timer to end 12 ms early and times the rest with
  // a short one, and wakes the page once, less than a millisecond before the time at the
  // earliest.
  function makeWakeTimer() {
    const source =
      "const timers = new Map();" +
      "onmessage = (e) => {" +
      "  const id = e.data[0];" +
      "  const ms = e.data[1];" +
      "  if (ms < 0) { clearTimeout(timers.get(id)); timers.delete(id); return; }" +
      "  const due = performance.now() + ms;" +
      "  const fire = () => {" +
      "    const left = due - performance.now();" +
      "    if (left < 1) { timers.delete(id); postMessage(id); return; }" +
      "    timers.set(id, setTimeout(fire, left > 15 ? left - 12 : left));" +
      "  };" +
      "  fire();" +
      "};";
    let worker = null;
    try {
      worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
    } catch (error) {
      return { start: (ms, done) => setTimeout(done, ms), cancel: (id) => clearTimeout(id) };
    }
    const pending = new Map();
    let lastId = 0;
    worker.onmessage = (event) => {
      const done = pending.get(event.data);
      pending.delete(event.data);
      if (done) done();
    };
    return {
      start(ms, done) {
        const id = ++lastId;
        pending.set(id, done);
        worker.postMessage([id, ms]);
        return id;
      },
      cancel(id) {
        if (pending.delete(id)) worker.postMessage([id, -1]);
      },
    };
  }

  function wake() {
    if (wakeWaiter) wakeWaiter();
  }

  // One oscillator, started at the first key (a user gesture lets a page make sound) and
  // silenced by its gain, also while muted; a tone asked for before then starts with it.
  function startAudio() {
    if (audio) {
      if (audio.context.state === "suspended") audio.context.resume();
      return;
    }
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    const audioContext = new AudioContextType();
    const oscillator = audioContext.createOscillator();
    const gain = audioContext.createGain();
    oscillator.type = "square";
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audioContext.destination);
    oscillator.start();
    audio = { context: audioContext, oscillator, gain };
    soundTone();
  }

  function setTone(hz) {
    toneHz = hz;
    page.toneChanged(hz, audio ? audio.context.state : "not started");
    soundTone();
  }

  function soundTone() {
    if (!audio) return;
    const now = audio.context.currentTime;
    if (toneHz > 0) audio.oscillator.frequency.setValueAtTime(toneHz, now);
    audio.gain.gain.setValueAtTime(toneHz > 0 && !muted ? 0.08 : 0, now);
  }

  // Hands a key-down to the program and wakes its wait; what the page is to do with it.
  function giveKey(usage, shift, ctrl, alt, capsLock, numLock, meta, reported) {
    if (platform === 0) return kKeyUse.passOn;
    const use = Module._himur_web_key(platform, usage, shift, ctrl, alt, capsLock, numLock, meta,
                                      reported);
    wake();
    return use;
  }

  return {
    attach(p, pixels, palette) {
      platform = p;
      pixelsAt = pixels;
      paletteAt = palette;
      page.started();
    },
    detach() {
      platform = 0;
      pixelsAt = 0;
    },
    running() {
      return platform !== 0;
    },
    frameDue,
    // Resolves at the next key or request to start afresh, or after longestMs (-1: never).
    wait(longestMs) {
      return new Promise((resolve) => {
        const timer = longestMs >= 0 ? wakeTimer.start(longestMs, () => wakeWaiter()) : 0;
        wakeWaiter = () => {
          if (timer) wakeTimer.cancel(timer);
          wakeWaiter = null;
          resolve();
        };
      });
    },
    // A key-down: true when the page keeps it from the browser. The character the browser
    // reports for it lets a keypad digit type that digit whatever Num Lock is said to be.
    key(event, usage) {
      startAudio();
      const reported = event.key.length === 1 ? event.key.charCodeAt(0) : 0;
      const use = giveKey(usage, event.shiftKey, event.ctrlKey, event.altKey,
                          event.getModifierState("CapsLock"),
                          event.getModifierState("NumLock"), event.metaKey, reported);
      if (use === kKeyUse.toggleFullScreen && !event.repeat) page.toggleFullScreen();
      return use !== kKeyUse.passOn;
    },
    // A tap on an on-screen key: the key alone, without modifiers.
    tap(usage) {
      startAudio();
      giveKey(usage, false, false, false, false, false, false, 0);
    },
    tone: setTone,
    // The tone stays silent while muted; the game goes on as with sound.
    setMuted(mute) {
      muted = mute;
      soundTone();
    },
    startAudio,
    takeRestart() {
      const requested = restartRequested;
      restartRequested = false;
      return requested;
    },
    requestRestart() {
      restartRequested = true;
      if (restartWaiter) restartWaiter();
      wake();
    },
    waitForRestart() {
      return new Promise((resolve) => {
        restartWaiter = () => {
          restartWaiter = null;
          restartRequested = false;
          resolve();
        };
        if (restartRequested) restartWaiter();
      });
    },
    enterPackFolder() {
      page.enterPackFolder(FS);
    },
    ended(status, out, err) {
      platform = 0;
      setTone(0);
      paint(); // the last screen stays on the canvas
      pixelsAt = 0;
      page.ended(status, out, err);
    },
  };
})());
