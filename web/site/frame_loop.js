// Runs the simulation on the display's refresh: each refresh makes the frames
// that fall due at the chosen pace (the module keeps the deadlines) and shows
// the last one. A hidden tab gets no refreshes, so it stops; on its return the
// deadlines start afresh rather than catching up.

// A frame due within this much of a refresh is made at that refresh, so that
// a frame per refresh at 60 Hz is not put off to the next one by jitter.
const earlyMs = 4;
// Frames of a run this far behind are still made, several at a refresh
// when the pace asks for more frames than there are refreshes; a run
// further behind (a hidden tab, a slow machine) starts its deadlines afresh.
const lagMs = 100;
// The most time the frames of one refresh may take: the fastest pace makes
// as many as fit, and the page keeps answering.
const budgetMs = 6;

export class FrameLoop {
  constructor(kornbel, show) {
    this.kornbel = kornbel;
    this.show = show;
    this.request = 0;
  }

  // Asks for refreshes while the simulation runs; idempotent.
  wake() {
    if (this.request === 0) this.request = requestAnimationFrame(() => this.refresh());
  }

  refresh() {
    this.request = 0;
    if (!this.kornbel._kornbel_running()) return;
    if (this.kornbel._kornbel_run_due_frames(earlyMs, lagMs, budgetMs) > 0) this.show();
    this.wake();
  }
}
