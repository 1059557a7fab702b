// Puts a frame on the canvas: replays the play layer's drawing calls, which
// the module records as numbers (web/canvas_recorder.h names the opcodes and
// their arguments; the module's constants give each call's opcode and
// record length). Coordinates and lengths are the canvas's device pixels.

// The text tables' panel as the window sets it: white at alpha 220.
const tablePanel = 'rgba(255, 255, 255, 0.863)';
// A table over more than this share of the picture's height (the help, or
// any table on a phone on its side) would hide the pile: its panel lets the
// discs show through, and a white halo keeps its text readable over them.
const seeThroughShare = 0.5;
const seeThroughPanel = 'rgba(255, 255, 255, 0.45)';
const haloWidth = 3;  // logical pixels

// The table's sizes times `factor` (projector mode enlarges them).
function scaledTable(table, factor) {
  const sizes = Object.entries(table).filter(([, value]) => typeof value === 'number');
  return { ...table, ...Object.fromEntries(sizes.map(([name, value]) => [name, value * factor])) };
}

const colours = new Map();
// The CSS colour of the RGBA bytes at n[i..i+3], made once per colour.
function rgba(n, i) {
  const key = ((n[i] * 256 + n[i + 1]) * 256 + n[i + 2]) * 256 + n[i + 3];
  let colour = colours.get(key);
  if (colour === undefined) {
    colour = `rgba(${n[i]}, ${n[i + 1]}, ${n[i + 2]}, ${n[i + 3] / 255})`;
    colours.set(key, colour);
  }
  return colour;
}

export class CanvasDraw {
  // `constants` as the module gives them (moduleConstants): the calls'
  // opcodes and record lengths, and the text tables' metrics in logical
  // pixels (font size, ascent, line height, padding, column gap).
  constructor(canvas, constants) {
    this.canvas = canvas;
    this.ops = constants.ops;
    this.op = Object.fromEntries(constants.ops.map(({ name, code }) => [name, code]));
    this.table = { ...constants.textTable, panel: tablePanel };
    this.lines = constants.lines;
    // Alignment names by value.
    this.aligns = [];
    for (const [name, value] of Object.entries(constants.align)) this.aligns[value] = name;
    this.context = canvas.getContext('2d', { alpha: false });
    this.ratio = 1;  // device pixels per logical pixel, for the text
    // Projector mode: lines this many times as thick, text this much larger.
    this.lineScale = 1;
    this.textScale = 1;
  }

  project(on) {
    this.lineScale = on ? 2 : 1;
    this.textScale = on ? 1.6 : 1;
  }

  // `numbers` and `texts` as recorded for one frame.
  replay(numbers, texts) {
    const c = this.context;
    const op = this.op;
    let i = 0;
    while (i < numbers.length) {
      const code = numbers[i++];
      const record = this.ops[code];
      if (record?.code !== code) throw new Error(`unknown drawing call ${code}`);
      const count = record.item > 0 ? numbers[i + record.head - 1] : 0;
      switch (code) {
        case op.clear:
          c.fillStyle = rgba(numbers, i);
          c.fillRect(0, 0, this.canvas.width, this.canvas.height);
          break;
        case op.solidDisc:
          this.solidDisc(numbers, i);
          break;
        case op.segments:
          this.segments(numbers, i + record.head, count, numbers[i]);
          break;
        case op.translucentDisc:
          c.fillStyle = rgba(numbers, i + 3);
          c.beginPath();
          c.arc(numbers[i], numbers[i + 1], numbers[i + 2], 0, 2 * Math.PI);
          c.fill();
          break;
        case op.circle:
          c.strokeStyle = rgba(numbers, i + 4);
          c.lineWidth = numbers[i + 3] * this.lineScale;
          c.beginPath();
          c.arc(numbers[i], numbers[i + 1], numbers[i + 2], 0, 2 * Math.PI);
          c.stroke();
          break;
        case op.textTable: {
          const rows = [];
          for (let k = 0, at = i + record.head; k < count; ++k, at += record.item) {
            rows.push([texts[numbers[at]], texts[numbers[at + 1]]]);
          }
          this.textTable(rows, numbers[i], numbers[i + 1]);
          break;
        }
        case op.rectangle:
          c.fillStyle = rgba(numbers, i + 4);
          c.fillRect(numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]);
          break;
        case op.polyline:
          this.polyline(numbers, i, count, i + record.head);
          break;
        case op.label:
          c.font = `${numbers[i + 3]}px "DejaVu Sans", sans-serif`;
          c.textAlign = this.aligns[numbers[i + 4]];
          c.textBaseline = 'alphabetic';
          c.fillStyle = rgba(numbers, i + 5);
          c.fillText(texts[numbers[i]], numbers[i + 1], numbers[i + 2]);
          c.textAlign = 'left';
          break;
        default:
          throw new Error(`unknown drawing call ${code}`);
      }
      i += record.head + record.item * count;
    }
  }

  // As the window stamps a disc: the fill on whole-pixel bounds inside a
  // black ring of whole pixels (or, unfilled, a black outline), then the
  // mark from the centre to the rim.
  solidDisc(n, i) {
    const c = this.context;
    const [x, y, radius, ring] = [n[i], n[i + 1], n[i + 2], n[i + 7]];
    const line = n[i + 8] * this.lineScale;
    const left = Math.round(x - radius);
    const top = Math.round(y - radius);
    const side = Math.round(2 * radius);
    const [cx, cy, r] = [left + side / 2, top + side / 2, side / 2];
    c.beginPath();
    if (n[i + 6] > 0) {
      c.fillStyle = 'black';
      c.arc(cx, cy, r + Math.round(ring), 0, 2 * Math.PI);
      c.fill();
      c.fillStyle = rgba(n, i + 3);
      c.beginPath();
      c.arc(cx, cy, r, 0, 2 * Math.PI);
      c.fill();
    } else {
      c.strokeStyle = 'black';
      c.lineWidth = line;
      c.arc(cx, cy, r, 0, 2 * Math.PI);
      c.stroke();
    }
    c.strokeStyle = 'black';
    c.lineWidth = line;
    c.lineCap = 'butt';
    c.beginPath();
    c.moveTo(x, y);
    c.lineTo(n[i + 9], n[i + 10]);
    c.stroke();
  }

  // The scene's lines have flat ends and run of one width and colour are one
  // stroke; the hand's marks run on by half their width at either end.
  segments(n, first, count, kind) {
    const c = this.context;
    const item = this.ops[this.op.segments].item;
    const { lines } = this;
    c.lineCap = kind === lines.smooth ? 'round' : 'butt';
    let open = false;
    let [lastWidth, lastColour] = [0, ''];
    for (let k = 0, i = first; k < count; ++k, i += item) {
      // The scene's lines are aliased in the window: whole pixels wide.
      const drawn = n[i + 4] * this.lineScale;
      const width = kind === lines.smooth ? drawn : Math.max(1, Math.round(drawn));
      const colour = rgba(n, i + 5);
      if (!open || kind !== lines.crisp || width !== lastWidth || colour !== lastColour) {
        if (open) c.stroke();
        c.lineWidth = lastWidth = width;
        c.strokeStyle = lastColour = colour;
        c.beginPath();
        open = true;
      }
      // A line of odd whole width along a pixel row or column covers whole
      // pixels when it runs through their centres.
      const shift = kind !== lines.smooth && width % 2 === 1 ? 0.5 : 0;
      const [x1, y1, x2, y2] = [n[i], n[i + 1], n[i + 2], n[i + 3]];
      if (y1 === y2) {
        c.moveTo(x1, Math.floor(y1) + shift);
        c.lineTo(x2, Math.floor(y2) + shift);
      } else if (x1 === x2) {
        c.moveTo(Math.floor(x1) + shift, y1);
        c.lineTo(Math.floor(x2) + shift, y2);
      } else {
        c.moveTo(x1, y1);
        c.lineTo(x2, y2);
      }
    }
    if (open) c.stroke();
  }

  // A line through the `count` points from `first` on, with its width,
  // colour and dashes at `i` (device pixels), antialiased, with flat ends
  // and round joins.
  polyline(n, i, count, first) {
    const c = this.context;
    c.save();
    c.lineWidth = n[i];
    c.strokeStyle = rgba(n, i + 1);
    c.lineCap = 'butt';
    c.lineJoin = 'round';
    const dashes = [n[i + 5], n[i + 6], n[i + 7], n[i + 8]];
    c.setLineDash(dashes.every((d) => d === 0) ? [] : dashes);
    c.beginPath();
    c.moveTo(n[first], n[first + 1]);
    for (let k = 1; k < count; ++k) c.lineTo(n[first + 2 * k], n[first + 2 * k + 1]);
    c.stroke();
    c.restore();
  }

  // Two columns of black text on a light translucent panel with its top-left
  // corner at (x, y), device pixels, laid out in logical pixels at the
  // canvas's ratio; a table wider or higher than the picture is drawn
  // smaller, to fit.
  textTable(rows, x, y) {
    const c = this.context;
    c.save();
    const t = scaledTable(this.table, this.textScale);
    c.font = `${t.font}px "DejaVu Sans", sans-serif`;
    const widest = (column) => Math.max(0, ...rows.map((row) => Math.ceil(c.measureText(row[column]).width)));
    const leftWidth = widest(0);
    const width = leftWidth + t.gap + widest(1) + 2 * t.padding;
    const height = rows.length * t.lineHeight + 2 * t.padding;
    const side = this.canvas.width / this.ratio;
    const fit = Math.min(1, side / width, side / height);
    // Within the picture: the module places the table by an estimate of its
    // size.
    const left = Math.max(0, Math.min(x / this.ratio, side - width * fit));
    const top = Math.max(0, Math.min(y / this.ratio, side - height * fit));
    c.scale(this.ratio, this.ratio);
    c.translate(left, top);
    c.scale(fit, fit);
    const seeThrough = height * fit > seeThroughShare * side;
    c.fillStyle = seeThrough ? seeThroughPanel : t.panel;
    c.fillRect(0, 0, width, height);
    c.fillStyle = 'black';
    c.strokeStyle = 'white';
    c.lineWidth = haloWidth * this.textScale;
    c.lineJoin = 'round';
    c.textBaseline = 'alphabetic';
    const write = (text, x, baseline) => {
      if (seeThrough) c.strokeText(text, x, baseline);
      c.fillText(text, x, baseline);
    };
    rows.forEach(([l, r], k) => {
      const baseline = t.padding + t.ascent + k * t.lineHeight;
      write(l, t.padding, baseline);
      write(r, t.padding + leftWidth + t.gap, baseline);
    });
    c.restore();
  }
}
