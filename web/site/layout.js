// Lays the page out for its viewport. The window's layout (its 504 x 572
// client area, scaled as a whole) where it fits at a scale that keeps every
// control a comfortable target: on a touch screen 44 CSS px, elsewhere the
// window's own size. Otherwise, and in projector mode, the bar layout: the
// picture as large as it fits, the controls in rows of square targets below
// or beside it. The canvas holds a device pixel per screen pixel either way.

// The picture's side in its logical pixels, however large it is shown.
export const pictureSide = 450;

const clientWidth = 504;
const clientHeight = 572;
// The window's smallest control ("<", ">" and the back button are 20 px
// wide) made 44 px wide on a touch screen.
const touchWindowScale = 44 / 20;
// The bar layout's targets, gaps and fonts (CSS px), plain and projected;
// the labels' three lines (time, scale, the diagnostic value) fit a target's
// height, and their longest values its width.
const barSizes = {
  plain: { target: 48, gap: 4, margin: 4, buttonFont: 13, labelFont: 13, labelsWidth: 170 },
  projector: { target: 80, gap: 8, margin: 8, buttonFont: 22, labelFont: 22, labelsWidth: 290 },
};

// The least width and height (CSS px) of a screen that projector mode's
// larger targets and text are for.
const projectorScreen = 720;

// Whether the page is used by touch (a phone or a tablet).
export function touchScreen() {
  return navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
}

// Rows of items `widths` wide flowed into `width`, as the bar's flex box
// wraps them.
function rowsIn(width, widths, gap) {
  let rows = 0;
  let used = Infinity;
  for (const w of widths) {
    if (w > width) return Infinity;
    if (used + gap + w > width) {
      ++rows;
      used = w;
    } else {
      used += gap + w;
    }
  }
  return rows;
}

// The largest picture with the bar below it or beside it: { side, barWidth,
// below } in CSS px.
function barPlan(width, height, widths, s) {
  const step = s.target + s.gap;
  const w = width - 2 * s.margin;
  const h = height - 2 * s.margin;
  let best = null;
  const consider = (plan) => {
    if (plan.side > 0 && (!best || plan.side > best.side)) best = plan;
  };
  const belowRows = rowsIn(w, widths, s.gap);
  consider({ side: Math.min(w, h - s.gap - belowRows * step), barWidth: w, below: true });
  for (let columns = 1; columns * step <= w; ++columns) {
    const barWidth = Math.max(columns * step - s.gap, s.labelsWidth);
    if (rowsIn(barWidth, widths, s.gap) * step - s.gap > h) continue;
    consider({ side: Math.min(h, w - s.gap - barWidth), barWidth, below: false });
  }
  return best;
}

// The viewport's size in CSS pixels at the page's own scale. A mobile
// browser turned from a wide screen to a narrow one first widens its layout
// viewport to the page still laid out for the wide one, and zooms out to show
// it: innerWidth then reads the old width, the visual viewport times its
// scale the screen's.
function viewportSize() {
  const [width, height] = [window.innerWidth, window.innerHeight];
  const visual = window.visualViewport;
  if (!visual) return [width, height];
  return [Math.min(width, visual.width * visual.scale), Math.min(height, visual.height * visual.scale)];
}

export class Layout {
  // onResize(devicePixels, ratio) whenever the canvas's size changes: it
  // then holds devicePixels square, ratio device pixels per logical pixel.
  constructor(windowElement, canvas, onResize) {
    this.element = windowElement;
    this.canvas = canvas;
    this.onResize = onResize;
    this.projector = false;
    this.last = '';
    this.byTouch = touchScreen();
    window.addEventListener('resize', () => this.fit());
    window.matchMedia('(any-pointer: coarse)').addEventListener('change', () => {
      this.byTouch = touchScreen();
      this.fit();
    });
  }

  fit() {
    const [width, height] = viewportSize();
    const scale = Math.min(width / clientWidth, height / clientHeight);
    const windowFits = scale >= (this.byTouch ? touchWindowScale : 1);
    if (windowFits && !this.projector) {
      this.fitWindow(width, height, scale);
    } else {
      this.fitBar(width, height);
    }
    const rect = this.canvas.getBoundingClientRect();
    const pixels = Math.max(1, Math.round(rect.width * window.devicePixelRatio));
    const ratio = pixels / pictureSide;
    const key = `${pixels} ${ratio}`;
    if (key === this.last) return;
    this.last = key;
    this.canvas.width = pixels;
    this.canvas.height = pixels;
    this.onResize(pixels, ratio);
  }

  fitWindow(width, height, scale) {
    const e = this.element;
    e.className = 'window-layout';
    e.removeAttribute('style');
    for (const child of e.querySelectorAll('[style]')) child.removeAttribute('style');
    const left = Math.max(0, (width - clientWidth * scale) / 2);
    const top = Math.max(0, (height - clientHeight * scale) / 2);
    e.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  }

  fitBar(width, height) {
    const e = this.element;
    e.className = this.projector ? 'bar-layout projector' : 'bar-layout';
    // A phone is no projector: its screen keeps the plain sizes.
    const projected = this.projector && Math.min(width, height) >= projectorScreen;
    const s = projected ? barSizes.projector : barSizes.plain;
    const bar = e.querySelector('#bar');
    const items = [...bar.children].filter((child) => !child.hidden);
    const widths = items.map((child) => (child.id === 'labels' ? s.labelsWidth : s.target));
    const plan = barPlan(width, height, widths, s);
    const step = s.target + s.gap;
    const barHeight = rowsIn(plan.barWidth, widths, s.gap) * step - s.gap;
    // The picture and the bar, together in the middle of the viewport (a bar
    // below is at least as wide as the picture).
    const groupWidth = plan.below ? plan.barWidth : plan.side + s.gap + plan.barWidth;
    const groupHeight = plan.below ? plan.side + s.gap + barHeight : plan.side;
    const left = Math.floor((width - groupWidth) / 2);
    const top = Math.floor((height - groupHeight) / 2);
    const picture = {
      left: plan.below ? Math.floor((width - plan.side) / 2) : left,
      top,
      side: Math.floor(plan.side),
    };
    Object.assign(e.style, { width: `${width}px`, height: `${height}px`, transform: 'none' });
    for (const [name, value] of Object.entries({
      '--target': s.target, '--gap': s.gap, '--button-font': s.buttonFont,
      '--label-font': s.labelFont, '--labels-width': s.labelsWidth,
    })) e.style.setProperty(name, `${value}px`);
    const place = (element, x, y, w, h) => {
      Object.assign(element.style, { left: `${x}px`, top: `${y}px`, width: `${w}px` });
      if (h !== undefined) element.style.height = `${h}px`;
    };
    place(this.canvas, picture.left, picture.top, picture.side, picture.side);
    place(bar, plan.below ? left : left + plan.side + s.gap,
          plan.below ? top + plan.side + s.gap : Math.floor((height - barHeight) / 2),
          plan.barWidth, barHeight);
    // What lies over the picture.
    const inset = Math.round(picture.side / 40);
    const over = picture.side - 2 * inset;
    place(e.querySelector('#menu'), picture.left + inset, picture.top + inset, over);
    place(e.querySelector('#steps'), picture.left + inset,
          picture.top + picture.side - inset - s.target, over);
    place(e.querySelector('#message'), picture.left + inset, picture.top + inset, over);
    place(e.querySelector('#hint'), picture.left, picture.top + inset, picture.side);
    place(e.querySelector('#failure'), picture.left, picture.top, picture.side, picture.side);
  }
}
