// What happens, said in words for screen readers through a live region:
// started, stopped, reset, the pace, the overlays, the zoom, discs burst
// (gathered over a second and a half, so a fast pace does not flood it) and
// the scene's counts when the info panel opens.

const paceNames = ['', 'pace 1× real time', 'pace 3× real time', 'pace 10× real time', 'pace max'];
const overlayNames = [[1, 'force chains'], [2, 'blasts'], [4, 'info panel'], [8, 'help'], [16, 'kinds by shapes'], [32, 'graphs'], [64, 'parameters']];
const numberWords = ['no', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine',
  'ten', 'eleven', 'twelve'];
const burstSayMs = 1500;

const inWords = (n) => (n < numberWords.length ? numberWords[n] : String(n));

export class Speech {
  constructor(kornbel, region) {
    this.kornbel = kornbel;
    this.region = region;
    this.state = this.read();
    this.kinds = this.kindCounts();
    this.burst = kornbel._kornbel_burst_since_reset();
    this.pendingBursts = [];
    this.burstTimer = 0;
  }

  say(text) {
    // A repeated text is said again: the region's text must change.
    this.region.textContent = this.region.textContent === text ? `${text}.` : text;
  }

  read() {
    const k = this.kornbel;
    return {
      running: k._kornbel_running(),
      pace: k._kornbel_pace(),
      overlays: k._kornbel_overlays(),
      scale: k.UTF8ToString(k._kornbel_scale_text()),
      time: k.UTF8ToString(k._kornbel_time_text()),
    };
  }

  kindCounts() {
    const k = this.kornbel;
    return Array.from({ length: k._kornbel_kinds() }, (_, kind) => k._kornbel_kind_count(kind));
  }

  counts() {
    return this.kornbel.UTF8ToString(this.kornbel._kornbel_counts_text());
  }

  // After an action: what changed.
  changed() {
    const [before, now] = [this.state, this.read()];
    this.state = now;
    this.frameShown();
    const said = [];
    if (now.time === '0' && before.time !== '0') said.push('reset');
    if (now.running !== before.running) said.push(now.running ? 'started' : 'stopped');
    if (now.pace !== before.pace) said.push(paceNames[now.pace]);
    for (const [bit, name] of overlayNames) {
      if ((now.overlays ^ before.overlays) & bit) said.push(`${name} ${now.overlays & bit ? 'on' : 'off'}`);
    }
    if (now.overlays & 4 && !(before.overlays & 4)) said.push(this.counts());
    if (now.scale !== before.scale) said.push(`scale ${now.scale}`);
    if (said.length) this.say(said.join(', '));
  }

  // After a frame: discs burst since the last, by kind where the counts
  // tell (a disc dropped in meanwhile can hide one).
  frameShown() {
    const burst = this.kornbel._kornbel_burst_since_reset();
    const kinds = this.kindCounts();
    const fresh = burst - this.burst;
    if (fresh > 0) {
      const byKind = kinds.map((n, kind) => Math.max(0, this.kinds[kind] - n));
      const told = byKind.reduce((a, b) => a + b, 0);
      this.pendingBursts.push(told === fresh ? byKind : fresh);
      if (!this.burstTimer) this.burstTimer = setTimeout(() => this.sayBursts(), burstSayMs);
    }
    this.burst = burst;
    this.kinds = kinds;
  }

  sayBursts() {
    this.burstTimer = 0;
    const k = this.kornbel;
    const byKind = new Array(k._kornbel_kinds()).fill(0);
    let untold = 0;
    for (const burst of this.pendingBursts) {
      if (Array.isArray(burst)) burst.forEach((n, kind) => { byKind[kind] += n; });
      else untold += burst;
    }
    this.pendingBursts = [];
    const parts = [];
    byKind.forEach((n, kind) => {
      if (n > 0) parts.push(`${inWords(n)} ${k.UTF8ToString(k._kornbel_kind_colour(kind))}`);
    });
    if (untold > 0) parts.push(`${inWords(untold)} more`);
    const total = byKind.reduce((a, b) => a + b, 0) + untold;
    this.say(`${parts.join(', ')} disc${total === 1 ? '' : 's'} burst`);
  }
}
