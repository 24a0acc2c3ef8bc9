// How the game's 640x480 screen fills the room the page leaves it: a whole number of device
// pixels a game pixel where that fills enough of the room, else scaled to fit, sharply.
const ScreenFit = (function () {
  const kWidth = 640;
  const kHeight = 480;
  // A whole factor is used while it fills at least this share of what fitting would fill.
  const kEnough = 0.85;

  // The screen's size in device pixels in a room of roomWidth x roomHeight device pixels:
  // {width, height, scale, sharp, upscale}. "exact pixels" keeps a whole factor however
  // small; below one game pixel a device pixel both choices fit the room.
  function plan(roomWidth, roomHeight, choice) {
    const fitScale = Math.max(0.01, Math.min(roomWidth / kWidth, roomHeight / kHeight));
    const whole = Math.floor(fitScale);
    if (whole >= 1 && (choice === "exact pixels" || whole >= kEnough * fitScale)) {
      return { width: kWidth * whole, height: kHeight * whole, scale: whole, sharp: false };
    }
    return {
      width: Math.max(1, Math.floor(kWidth * fitScale)),
      height: Math.max(1, Math.floor(kHeight * fitScale)),
      scale: fitScale,
      sharp: true,
      // Whole-factor upscale first, then a smooth downscale: pixels stay square and even.
      upscale: Math.max(1, Math.ceil(fitScale)),
    };
  }

  // The room's whole device pixels: its edges rounded inwards.
  function deviceRoom(element, ratio) {
    const box = element.getBoundingClientRect();
    const left = Math.ceil(box.left * ratio - 0.01);
    const top = Math.ceil(box.top * ratio - 0.01);
    return {
      box,
      left,
      top,
      width: Math.max(0, Math.floor(box.right * ratio + 0.01) - left),
      height: Math.max(0, Math.floor(box.bottom * ratio + 0.01) - top),
    };
  }

  // The fewest CSS px that make a whole number of device pixels (at most 8; 1 where none do).
  function cssStep(ratio) {
    for (let n = 1; n <= 8; ++n) {
      if (Math.abs(n * ratio - Math.round(n * ratio)) < 1e-6) return n;
    }
    return 1;
  }

  // The place nearest `centred` (device pixels) that is whole both in CSS and device pixels,
  // where browsers that round CSS positions cannot move it, kept within `from`..`to`.
  function steadyPlace(centred, from, to, ratio) {
    const step = cssStep(ratio) * ratio;
    const near = Math.round(centred / step) * step;
    if (near >= from && near <= to) return Math.round(near);
    const inside = Math.ceil(from / step) * step;
    return inside <= to ? Math.round(inside) : centred;
  }

  // Places a canvas at whole device pixels, centred in the room. Its size is given in whole
  // CSS px, one for each device pixel, and scaled down by the pixel ratio: a fractional CSS
  // size (853.333px at 1.5) would be rounded and cost a row or a column.
  function place(canvas, room, size, ratio) {
    const spareX = room.width - size.width;
    const spareY = room.height - size.height;
    const left = steadyPlace(room.left + Math.floor(spareX / 2), room.left,
                             room.left + Math.max(0, spareX), ratio);
    const top = steadyPlace(room.top + Math.floor(spareY / 2), room.top,
                            room.top + Math.max(0, spareY), ratio);
    canvas.style.left = left / ratio - room.box.left + "px";
    canvas.style.top = top / ratio - room.box.top + "px";
    canvas.style.width = size.width + "px";
    canvas.style.height = size.height + "px";
    canvas.style.transformOrigin = "0 0";
    canvas.style.transform = "scale(" + 1 / ratio + ")";
  }

  // The game's canvas at its place; the sharp canvas over it while the screen is scaled to
  // fit, painted from it.
  function create(screen, sharp) {
    const upscaled = document.createElement("canvas");
    let current = null;

    function paint() {
      if (current === null || !current.sharp) return;
      let source = screen;
      if (current.upscale > 1) {
        if (upscaled.width !== kWidth * current.upscale) {
          upscaled.width = kWidth * current.upscale;
          upscaled.height = kHeight * current.upscale;
        }
        const context = upscaled.getContext("2d");
        context.imageSmoothingEnabled = false;
        context.drawImage(screen, 0, 0, upscaled.width, upscaled.height);
        source = upscaled;
      }
      const context = sharp.getContext("2d", { alpha: false });
      context.imageSmoothingEnabled = true;
      context.drawImage(source, 0, 0, sharp.width, sharp.height);
    }

    // Scales the screen for the room element; the plan it took.
    function fit(roomElement, choice) {
      const ratio = window.devicePixelRatio || 1;
      const room = deviceRoom(roomElement, ratio);
      current = plan(room.width, room.height, choice);
      place(screen, room, current, ratio);
      sharp.hidden = !current.sharp;
      if (current.sharp) {
        if (sharp.width !== current.width || sharp.height !== current.height) {
          sharp.width = current.width;
          sharp.height = current.height;
        }
        place(sharp, room, current, ratio);
        paint();
      }
      return current;
    }

    return { fit, paint };
  }

  return { plan, deviceRoom, create };
})();
