// Loads the simulation's WebAssembly module (kornbel.js and kornbel.wasm).
// Rejects with a message for the reader when the browser cannot run it.

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${src} could not be loaded`));
    document.head.append(script);
  });
}

export async function loadKornbel() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    throw new Error('This browser cannot run WebAssembly, which Kornbel needs. ' +
                    'Try a current version of Firefox, Chrome, Edge or Safari.');
  }
  await loadScript('kornbel.js');
  if (typeof createKornbel !== 'function') throw new Error('kornbel.js defines no module');
  return new Promise((resolve, reject) => {
    // The loader reports a failed load through onAbort; its own ready promise
    // follows with the same failure.
    createKornbel({
      onAbort: (what) => reject(new Error(`kornbel.wasm could not be started (${what})`)),
      printErr: (text) => console.warn(text),
    }).then(resolve, (error) => reject(new Error(`kornbel.wasm could not be started (${error})`)));
  });
}
