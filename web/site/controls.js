// Input to the module: the buttons, the control table's keys, the mouse
// (left drag holds a disc, right click sets off a blast, the wheel zooms
// about the pointer, a middle or Shift+left drag moves the view, a middle
// double-click goes home) and touch (a one-finger drag holds a disc, a long
// press sets off a blast; a pinch and a double-tap anywhere on the page zoom
// the picture). The module knows the controls; the page only names what
// happened and shows what changed.
import { pictureSide } from './layout.js';

// A touch held this long without moving away is a long press.
const longPressMs = 500;
// A touch that moves farther than this (logical pixels) is a drag.
const dragSlop = 8;
// Wheel turns add up to a notch before each zoom step, as in the window:
// a notch is about 100 pixels of scrolling, 3 lines or a page.
const notchPixels = 100;
const notchOfMode = [1 / notchPixels, 1 / 3, 1];
// Two middle presses this close together are a double-click, two taps a
// double-tap when no farther apart than doubleTapSlop (logical pixels).
const doubleClickMs = 400;
const doubleTapSlop = 30;

// The point of the picture nearest to p.
function inPicture(p) {
  const clamp = (v) => Math.min(pictureSide, Math.max(0, v));
  return { x: clamp(p.x), y: clamp(p.y) };
}

export class Controls {
  // `page` shows what changed: page.wake() runs the frame loop while running,
  // page.showScale(), page.showFrame() (labels and picture),
  // page.showPictureIfStopped(); page.save(), page.open() and page.copy(),
  // when present, take those actions (or the browser does its own);
  // page.toggleProjector() and page.changed() after every action.
  // `constants` as the module gives them (moduleConstants): the bits of what
  // an action changed, and the zoom steps from one bound to the other.
  constructor(kornbel, canvas, page, constants) {
    this.kornbel = kornbel;
    this.effect = constants.effect;
    this.zoomSpan = constants.zoomSpan;
    this.canvas = canvas;
    this.page = page;
    this.pan = null;        // the pointer's last place while a view drag is under way
    this.wheelTurn = 0;     // notches turned but not yet zoomed
    this.middleDown = -Infinity;
    this.touches = new Map();  // pointer id -> place, for the fingers down
    this.touch = null;         // the one-finger gesture under way
    this.pinch = null;         // the two-finger gesture under way
    this.lastTap = null;       // time and place of a tap that may begin a double-tap
    // A pinch zooms a step each time the fingers' distance changes by one
    // zoom step's factor.
    this.zoomFactor = kornbel._kornbel_zoom_factor();
  }

  attach(buttons) {
    const k = this.kornbel;
    const click = (button, act) => button.addEventListener('click', () => this.changed(act()));
    click(buttons.start, () => k._kornbel_start());
    click(buttons.stop, () => k._kornbel_stop());
    click(buttons.reset, () => k._kornbel_reset());
    click(buttons.bigger, () => k._kornbel_zoom_in());
    click(buttons.smaller, () => k._kornbel_zoom_out());
    window.addEventListener('keydown', (event) => this.key(event));
    const c = this.canvas;
    const mouse = (handle) => (event) => { if (event.pointerType !== 'touch') handle(event); };
    c.addEventListener('pointerdown', mouse((event) => this.pointerDown(event)));
    c.addEventListener('pointermove', mouse((event) => this.pointerMove(event)));
    c.addEventListener('pointerup', mouse((event) => this.pointerUp(event)));
    c.addEventListener('pointercancel', mouse((event) => this.pointerUp(event)));
    // Touch anywhere but on a control: a pinch or a double-tap zooms the
    // picture wherever it is made; drags and long presses act in the picture.
    const touch = (handle) => (event) => { if (event.pointerType === 'touch') handle(event); };
    document.addEventListener('pointerdown', touch((event) => {
      if (!event.target.closest('button, #menu, #message')) {
        this.touchDown(event.pointerId, this.at(event), event.target === c, event.timeStamp);
      }
    }));
    document.addEventListener('pointermove', touch((event) => this.touchMove(event.pointerId, this.at(event), event.timeStamp)));
    document.addEventListener('pointerup', touch((event) => this.touchUp(event.pointerId, event.timeStamp)));
    document.addEventListener('pointercancel', touch((event) => this.touchUp(event.pointerId, event.timeStamp, true)));
    c.addEventListener('contextmenu', (event) => event.preventDefault());
    c.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
    // A trackpad's pinch comes as the wheel with Control held: off the
    // picture too it zooms the picture, never the page.
    document.addEventListener('wheel', (event) => {
      if (event.ctrlKey && event.target !== c) this.wheel(event);
    }, { passive: false });
  }

  // Shows what an action changed, as the window does.
  changed(bits) {
    const effect = this.effect;
    if (bits & effect.timing) this.page.wake();
    if (bits & effect.zoom) this.page.showScale();
    if (bits & effect.frame) this.page.showFrame();
    if (bits & effect.picture) this.page.showPictureIfStopped();
    if (bits & effect.projector) this.page.toggleProjector();
    this.page.changed();
  }

  key(event) {
    if (event.altKey || event.metaKey) return;
    // With Control held only the table's Control keys count: Ctrl+R and the
    // like stay the browser's.
    const name = (event.ctrlKey ? 'Ctrl+' : '') + event.key;
    const bits = this.kornbel.ccall('kornbel_key', 'number', ['string', 'number'],
                                    [name, event.repeat ? 1 : 0]);
    if (bits < 0) return;
    const effect = this.effect;
    const hand = [[effect.save, 'save'], [effect.open, 'open'], [effect.copy, 'copy'],
      [effect.exportData, 'exportData']];
    for (const [bit, action] of hand) {
      if (!(bits & bit)) continue;
      if (!this.page[action]) return;  // not taken here: the browser's own
      this.page[action]();
    }
    event.preventDefault();
    this.changed(bits);
  }

  // The pointer in the picture's logical pixels (450 across, however large).
  at(event) {
    const rect = this.canvas.getBoundingClientRect();
    return {
      x: (event.clientX - rect.left) * pictureSide / rect.width,
      y: (event.clientY - rect.top) * pictureSide / rect.height,
    };
  }

  pointerDown(event) {
    this.canvas.setPointerCapture(event.pointerId);
    const p = this.at(event);
    if (event.button === 1 && event.timeStamp - this.middleDown < doubleClickMs) {
      this.middleDown = -Infinity;
      this.pan = null;
      this.changed(this.kornbel._kornbel_go_home());
    } else if (event.button === 1 || (event.button === 0 && event.shiftKey)) {
      if (event.button === 1) this.middleDown = event.timeStamp;
      event.preventDefault();  // no autoscroll
      this.pan = p;
    } else if (event.button === 0) {
      this.showIf(this.kornbel._kornbel_grab_at(p.x, p.y, event.timeStamp));
    } else if (event.button === 2) {
      this.showIf(this.kornbel._kornbel_blast_at(p.x, p.y));
    }
  }

  pointerMove(event) {
    const p = this.at(event);
    if (this.pan) {
      const moved = { x: p.x - this.pan.x, y: p.y - this.pan.y };
      this.pan = p;
      this.showIf(this.kornbel._kornbel_pan_by(moved.x, moved.y));
    } else if (event.buttons & 1) {
      this.showIf(this.kornbel._kornbel_grab_move(p.x, p.y, event.timeStamp));
    }
  }

  pointerUp(event) {
    if (this.pan) {
      if (event.button !== 2) this.pan = null;
    } else if (event.button === 0 || event.type === 'pointercancel') {
      this.showIf(this.kornbel._kornbel_grab_release(event.timeStamp));
    }
  }

  // Each notch a zoom step about the pointer; turning back starts afresh.
  wheel(event) {
    event.preventDefault();
    const turn = -event.deltaY * notchOfMode[event.deltaMode];
    if (Math.sign(turn) !== Math.sign(this.wheelTurn)) this.wheelTurn = 0;
    this.wheelTurn += turn;
    const steps = Math.trunc(this.wheelTurn);
    if (steps === 0) return;
    this.wheelTurn -= steps;
    this.zoomAbout(this.at(event), steps);
  }

  // `steps` zoom steps about the point p (in when positive), then the scale
  // and the picture.
  zoomAbout(p, steps) {
    let changed = false;
    for (let i = 0; i < Math.min(Math.abs(steps), this.zoomSpan); ++i) {
      changed = this.kornbel._kornbel_zoom_about(p.x, p.y, steps > 0 ? 1 : 0) || changed;
    }
    if (changed) this.page.showScale();
    this.page.showPictureIfStopped();
  }

  showIf(changed) {
    if (changed) this.page.showPictureIfStopped();
  }

  // A finger down at p; one-finger gestures begin only in the picture.
  touchDown(id, p, startsInPicture, time) {
    this.touches.set(id, p);
    this.endTouch(time);
    if (this.touches.size === 1) {
      const touch = { start: p, time, dragging: false, inPicture: startsInPicture };
      if (startsInPicture) {
        touch.timer = setTimeout(() => {
          this.touch = null;
          this.showIf(this.kornbel._kornbel_blast_at(p.x, p.y));
        }, longPressMs);
      }
      this.touch = touch;
    } else if (this.touches.size === 2) {
      this.pinch = { distance: this.spread() };
    }
  }

  touchMove(id, p, time) {
    if (!this.touches.has(id)) return;
    this.touches.set(id, p);
    const touch = this.touch;
    if (touch) {
      if (!touch.dragging && Math.hypot(p.x - touch.start.x, p.y - touch.start.y) > dragSlop) {
        clearTimeout(touch.timer);
        touch.dragging = true;
        if (touch.inPicture) this.kornbel._kornbel_grab_at(touch.start.x, touch.start.y, touch.time);
      }
      if (touch.dragging && touch.inPicture) this.showIf(this.kornbel._kornbel_grab_move(p.x, p.y, time));
    } else if (this.pinch && this.touches.size === 2) {
      const distance = this.spread();
      const ratio = distance / this.pinch.distance;
      const steps = Math.trunc(Math.log(ratio) / Math.log(this.zoomFactor));
      if (steps !== 0) {
        this.pinch.distance *= this.zoomFactor ** steps;
        const [a, b] = [...this.touches.values()];
        this.zoomAbout(inPicture({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }), steps);
      }
    }
  }

  touchUp(id, time, cancelled = false) {
    if (!this.touches.has(id)) return;
    const touch = this.touch;
    if (touch && !touch.dragging && !cancelled && time - touch.time < longPressMs) {
      this.tap(touch.start, time);
    }
    this.touches.delete(id);
    this.endTouch(time);
    if (this.touches.size < 2) this.pinch = null;
  }

  // A second tap close to the first in time and place zooms in a step about
  // it (within the picture).
  tap(p, time) {
    const last = this.lastTap;
    if (last && time - last.time < doubleClickMs && Math.hypot(p.x - last.p.x, p.y - last.p.y) < doubleTapSlop) {
      this.lastTap = null;
      this.zoomAbout(inPicture(p), 1);
    } else {
      this.lastTap = { p, time };
    }
  }

  // Ends a one-finger gesture at `time`: a pending long press is called off
  // and a held disc let go.
  endTouch(time) {
    const touch = this.touch;
    if (!touch) return;
    clearTimeout(touch.timer);
    if (touch.dragging) this.showIf(this.kornbel._kornbel_grab_release(time));
    this.touch = null;
  }

  spread() {
    const [a, b] = [...this.touches.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  }
}
