// A pack as text, {name, files: [{name, data (base64)}]}, as the browser keeps it and as a page
// saved for a class holds it, and back to {name, files: [{name, bytes}]}.
const PackText = (function () {
  function base64(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 8192) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
    }
    return btoa(binary);
  }

  const unbase64 = (data) => Uint8Array.from(atob(data), (c) => c.charCodeAt(0));

  return {
    stored: (pack) => ({ name: pack.name,
      files: pack.files.map((f) => ({ name: f.name, data: base64(f.bytes) })) }),
    of: (stored) => ({ name: stored.name,
      files: stored.files.map((f) => ({ name: f.name, bytes: unbase64(f.data) })) }),
  };
})();
