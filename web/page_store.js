// What the page keeps in this browser between visits: the bar's choices and the pack chosen
// to be remembered. A browser that keeps nothing (a private window, storage turned off) leaves
// the page working, for this visit alone.
const PageStore = (function () {
  const kPackKey = "himur.pack";
  // The choices the page remembers, and the values they start with.
  const kChoices = {
    scaling: ["himur.scaling", "sharp"],
    muted: ["himur.muted", "no"],
    keys: ["himur.keys", matchMedia("(pointer: coarse)").matches ? "shown" : "hidden"],
  };

  // Each call answers null for what it could not do, or the error that stopped it.
  function read(key) {
    try {
      return localStorage.getItem(key);
    } catch (error) {
      return null;
    }
  }

  function write(key, value) {
    try {
      localStorage.setItem(key, value);
      return null;
    } catch (error) {
      return error;
    }
  }

  function erase(key) {
    try {
      localStorage.removeItem(key);
      return null;
    } catch (error) {
      return error;
    }
  }

  return {
    choice(name) {
      const [key, initial] = kChoices[name];
      return read(key) || initial;
    },
    // The page goes on with a choice it could not keep, for this visit.
    keepChoice: (name, value) => void write(kChoices[name][0], value),

    // A pack as PackText stores it; null, or the error that kept it from being kept.
    keepPack: (stored) => write(kPackKey, JSON.stringify(stored)),
    keptPack() {
      try {
        return JSON.parse(read(kPackKey));
      } catch (error) {
        return null;
      }
    },
    forgetPack: () => erase(kPackKey),
  };
})();
