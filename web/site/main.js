// The page: loads the module, lays the window out, wires the buttons and runs
// the frames. Anything that stops the page from running is shown in the page.
import { FrameLoop } from './frame_loop.js';
import { fitToViewport } from './layout.js';
import { loadKornbel } from './module_loader.js';

const element = (id) => document.getElementById(id);

function showFailure(error) {
  const failure = element('failure');
  failure.textContent = error.message;
  failure.hidden = false;
}

async function start() {
  const kornbel = await loadKornbel();
  const text = (pointer) => kornbel.UTF8ToString(pointer);

  const showLabels = () => {
    element('time').textContent = text(kornbel._kornbel_time_text());
    element('diagnostic').textContent = text(kornbel._kornbel_diagnostic_text());
  };
  const loop = new FrameLoop(kornbel, showLabels);

  fitToViewport(element('window'), element('picture'), () => {});

  element('start').addEventListener('click', () => {
    kornbel._kornbel_start();
    loop.wake();
  });
  element('stop').addEventListener('click', () => kornbel._kornbel_stop());
  element('reset').addEventListener('click', () => kornbel._kornbel_reset());

  // For the console and the page's tests: run frames and read the state.
  window.kornbel = {
    frames(count) {
      for (let i = 0; i < count; ++i) kornbel._kornbel_frame();
      showLabels();
    },
    stateHash: () => text(kornbel._kornbel_state_hash()),
  };
  document.documentElement.dataset.ready = 'true';
}

start().catch(showFailure);
