// The page: loads the module, lays the window out, wires the controls and
// runs the frames. Anything that stops the page from running is shown in it.
import { CanvasDraw } from './canvas_draw.js';
import { Controls } from './controls.js';
import { FrameLoop } from './frame_loop.js';
import { fitToViewport } from './layout.js';
import { loadKornbel } from './module_loader.js';
import { SnapshotIo } from './snapshot_io.js';

const element = (id) => document.getElementById(id);

function showFailure(error) {
  const failure = element('failure');
  failure.textContent = error.message;
  failure.hidden = false;
}

async function start() {
  const kornbel = await loadKornbel();
  const text = (pointer) => kornbel.UTF8ToString(pointer);
  const canvas = element('picture');
  const draw = new CanvasDraw(canvas);

  const showScale = () => { element('scale').textContent = text(kornbel._kornbel_scale_text()); };
  // As in the window, the picture stays blank until the first frame.
  let shown = false;
  const showPicture = () => {
    shown = true;
    const count = kornbel._kornbel_draw();
    const numbers = new Float64Array(kornbel.HEAPF64.buffer, kornbel._kornbel_drawn_numbers(), count);
    const texts = [];
    for (let i = 0, n = kornbel._kornbel_drawn_text_count(); i < n; ++i) {
      texts.push(text(kornbel._kornbel_drawn_text(i)));
    }
    draw.replay(numbers, texts);
  };
  const showFrame = () => {
    element('time').textContent = text(kornbel._kornbel_time_text());
    element('diagnostic').textContent = text(kornbel._kornbel_diagnostic_text());
    showPicture();
  };
  const loop = new FrameLoop(kornbel, showFrame);
  const page = {
    wake: () => loop.wake(),
    showScale,
    showFrame,
    showPictureIfStopped: () => { if (!kornbel._kornbel_running()) showPicture(); },
  };

  fitToViewport(element('window'), canvas, (devicePixels, ratio) => {
    kornbel._kornbel_set_picture(devicePixels, ratio);
    draw.ratio = ratio;
    if (shown) showPicture();
  });
  showScale();

  const controls = new Controls(kornbel, canvas, page);
  controls.attach({
    start: element('start'),
    stop: element('stop'),
    reset: element('reset'),
    bigger: element('bigger'),
    smaller: element('smaller'),
  });
  element('back').addEventListener('click', () => controls.changed(
    kornbel.ccall('kornbel_key', 'number', ['string', 'number'], ['Backspace', 0])));

  const snapshots = new SnapshotIo(kornbel, element('message'), () => { showScale(); showFrame(); });
  snapshots.attach({ save: element('save'), open: element('open'), share: element('share') });
  page.save = () => snapshots.save();
  page.open = () => snapshots.choose();
  // Ctrl+C copies the picture where the browser lets a page write images to
  // the clipboard (a secure address); elsewhere the key stays the browser's.
  if (navigator.clipboard?.write && window.ClipboardItem) {
    page.copy = () => {
      const png = new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
      navigator.clipboard.write([new ClipboardItem({ 'image/png': png })])
        .catch((error) => console.warn(`The picture could not be copied: ${error.message}`));
    };
  }
  // An address that holds a shared moment opens it.
  await snapshots.openLink(location.hash);

  // For the console and the page's tests: run frames and read the state.
  window.kornbel = {
    frames(count) {
      for (let i = 0; i < count; ++i) kornbel._kornbel_frame();
      showFrame();
    },
    stateHash: () => text(kornbel._kornbel_state_hash()),
    running: () => kornbel._kornbel_running() === 1,
    pace: () => kornbel._kornbel_pace(),
    heldDisc: () => (kornbel._kornbel_holding()
      ? { x: kornbel._kornbel_held_place(0), y: kornbel._kornbel_held_place(1) }
      : null),
  };
  document.documentElement.dataset.ready = 'true';
}

start().catch(showFailure);
