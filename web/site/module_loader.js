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

let loaded = null;

// A fresh instance of the module: the script is loaded once, each call
// starts the module anew (the page's way back from a module that stopped).
export async function loadKornbel() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    throw new Error('This browser cannot run WebAssembly, which Kornbel needs. ' +
                    'Try a current version of Firefox, Chrome, Edge or Safari.');
  }
  loaded ??= loadScript('kornbel.js');
  await loaded;
  if (typeof createKornbel !== 'function') throw new Error('kornbel.js defines no module');
  return new Promise((resolve, reject) => {
    // The loader reports a failed load through onAbort; its own ready promise
    // follows with the same failure. An abort after the load (the module
    // ran out of memory) is thrown by the call that met it.
    let ready = false;
    createKornbel({
      onAbort: (what) => {
        if (!ready) reject(new Error(`kornbel.wasm could not be started (${what})`));
      },
      printErr: (text) => console.warn(text),
    }).then((module) => {
      ready = true;
      resolve(module);
    }, (error) => reject(new Error(`kornbel.wasm could not be started (${error})`)));
  });
}

// The module as the page holds it: calls go to the instance in use, which
// replace() swaps for a fresh one.
export function swappable(instance) {
  let current = instance;
  return new Proxy({}, {
    get(target, name) {
      if (name === 'replace') return (fresh) => { current = fresh; };
      return current[name];
    },
  });
}

// The module's constants the page needs, from kornbel_constants: the bits of
// what an action changed (`effect`), each drawing call's opcode and record
// length (`ops`, indexed by opcode), the text tables' metrics (`textTable`)
// and the zoom steps from one bound to the other (`zoomSpan`).
export function moduleConstants(kornbel) {
  return JSON.parse(kornbel.UTF8ToString(kornbel._kornbel_constants()));
}
