// Runs the simulation on the display's refresh: each refresh makes the frames
// that fall due at the chosen pace (the module keeps the deadlines) and shows
// the last one. A hidden tab gets no refreshes, so it stops; on its return the
// deadlines start afresh rather than catching up.

// A frame due within this much of a refresh is made at that refresh.
const slackMs = 4;
// The most time the frames of one refresh may take, so the page keeps
// answering at the fastest pace.
const budgetMs = 8;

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
    if (this.kornbel._kornbel_run_due_frames(slackMs, budgetMs) > 0) this.show();
    this.wake();
  }
}
