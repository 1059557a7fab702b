// The page: loads the module, lays the page out, wires the controls and
// runs the frames. Anything that stops the page from running is shown in it.
import { CanvasDraw } from './canvas_draw.js';
import { Controls } from './controls.js';
import { DataExport } from './data_export.js';
import { FrameLoop } from './frame_loop.js';
import { Layout } from './layout.js';
import { loadKornbel, moduleConstants, swappable } from './module_loader.js';
import { PageButtons } from './page_buttons.js';
import { SnapshotIo } from './snapshot_io.js';
import { Speech } from './speech.js';

const element = (id) => document.getElementById(id);

function showFailure(error) {
  const failure = element('failure');
  failure.textContent = error.message;
  failure.hidden = false;
}

// The page's canvas size until the module can draw.
let pictureSize = null;
const layout = new Layout(element('window'), element('picture'), (pixels, ratio) => {
  pictureSize = { pixels, ratio };
});
layout.fit();

// The page works offline once it has been loaded (service_worker.js).
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service_worker.js')
      .catch((error) => console.warn(`No offline copy: ${error.message}`));
  });
}

async function start() {
  const kornbel = swappable(await loadKornbel());
  const text = (pointer) => kornbel.UTF8ToString(pointer);
  const canvas = element('picture');
  const constants = moduleConstants(kornbel);
  const draw = new CanvasDraw(canvas, constants);
  // Shown from the start (index.html), until the first action.
  const hint = element('hint');

  const showScale = () => { element('scale').textContent = text(kornbel._kornbel_scale_text()); };
  let texts = [];
  const showPicture = () => {
    const count = kornbel._kornbel_draw();
    const numbers = new Float64Array(kornbel.HEAPF64.buffer, kornbel._kornbel_drawn_numbers(), count);
    texts = [];
    for (let i = 0, n = kornbel._kornbel_drawn_text_count(); i < n; ++i) {
      texts.push(text(kornbel._kornbel_drawn_text(i)));
    }
    draw.replay(numbers, texts);
  };
  let speech = null;
  const showLabels = () => {
    element('time').textContent = text(kornbel._kornbel_time_text());
    element('diagnostic').textContent = text(kornbel._kornbel_diagnostic_text());
  };
  const showFrame = () => {
    hint.hidden = true;
    showLabels();
    showPicture();
    speech?.frameShown();
  };
  const loop = new FrameLoop(kornbel, showFrame);
  const resized = ({ pixels, ratio }) => {
    pictureSize = { pixels, ratio };
    kornbel._kornbel_set_picture(pixels, ratio);
    draw.ratio = ratio;
    showPicture();
  };
  let buttons = null;
  const page = {
    wake: () => loop.wake(),
    showScale,
    showFrame,
    showPictureIfStopped: () => { if (!kornbel._kornbel_running()) showPicture(); },
    toggleProjector: () => {
      layout.projector = !layout.projector;
      draw.project(layout.projector);
      layout.fit();
      showPicture();
    },
    changed: () => {
      hint.hidden = true;
      buttons?.showStates();
      speech?.changed();
    },
  };

  // The page draws the starting scene at once, with what to do, and labels
  // that read as values; the window keeps its blank picture until START.
  layout.onResize = (pixels, ratio) => resized({ pixels, ratio });
  resized(pictureSize);
  showScale();
  showLabels();
  // Reduced motion asked for: the blasts glow faintly instead of flashing.
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  const softenFlashes = () => {
    kornbel._kornbel_set_soft_flashes(reducedMotion.matches ? 1 : 0);
    page.showPictureIfStopped();
  };
  softenFlashes();
  reducedMotion.addEventListener('change', softenFlashes);

  const controls = new Controls(kornbel, canvas, page, constants);
  controls.attach({
    start: element('start'),
    stop: element('stop'),
    reset: element('reset'),
    bigger: element('bigger'),
    smaller: element('smaller'),
  });
  const press = (key) => controls.changed(
    kornbel.ccall('kornbel_key', 'number', ['string', 'number'], [key, 0]));
  buttons = new PageButtons(kornbel, element('window'), press, () => layout.projector);
  kornbel._kornbel_set_touch_help(layout.byTouch ? 1 : 0);
  canvas.addEventListener('pointerdown', () => { hint.hidden = true; });

  // A module that stopped (out of memory) is replaced by a fresh one, told
  // the picture's size; the caller opens the moment it showed.
  const restart = async () => {
    kornbel.replace(await loadKornbel());
    kornbel._kornbel_set_picture(pictureSize.pixels, pictureSize.ratio);
    kornbel._kornbel_set_touch_help(layout.byTouch ? 1 : 0);
  };
  const snapshots = new SnapshotIo(kornbel, element('message'), () => { showScale(); showFrame(); },
                                   restart);
  snapshots.attach({ save: element('save'), open: element('open'), share: element('share') });
  page.save = () => snapshots.save();
  const dataExport = new DataExport(kornbel, element('export'));
  page.exportData = () => {
    buttons.openMenu(true);
    dataExport.ask();
  };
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
  speech = new Speech(kornbel, element('said'));
  buttons.showStates();

  // For the console and the page's tests: run frames and read the state.
  window.kornbel = {
    frames(count) {
      for (let i = 0; i < count; ++i) kornbel._kornbel_frame();
      showFrame();
    },
    stateHash: () => text(kornbel._kornbel_state_hash()),
    running: () => kornbel._kornbel_running() === 1,
    pace: () => kornbel._kornbel_pace(),
    overlays: () => kornbel._kornbel_overlays(),
    burst: () => kornbel._kornbel_burst_since_reset(),
    // The texts of the picture last drawn (the help's, the info panel's and the graphs').
    drawnTexts: () => [...texts],
    // The constants the page draws and reacts by, as it holds them.
    constants: () => ({
      effect: controls.effect, ops: draw.ops, textTable: draw.table, zoomSpan: controls.zoomSpan,
    }),
    heldDisc: () => (kornbel._kornbel_holding()
      ? { x: kornbel._kornbel_held_place(0), y: kornbel._kornbel_held_place(1) }
      : null),
  };
  document.documentElement.dataset.ready = 'true';
}

start().catch(showFailure);
