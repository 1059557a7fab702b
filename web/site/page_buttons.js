// The page's buttons beyond the window's own: each names its key of the
// control table (data-key) in its tooltip, a data-press button presses that
// key, toggles show whether they are on, the menu opens and closes, and the
// fullscreen button fills the screen.

// Pace keys, 1 to 4 as the module counts the paces.
const paceKeys = ['1', '2', '3', '4'];
// The module's overlay bits by the key that toggles each.
const overlayOfKey = { F: 1, B: 2, I: 4, H: 8, K: 16, G: 32, P: 64 };
// Keys of the panels drawn over the picture.
const panelKeys = ['H', 'I', 'G', 'P'];

export class PageButtons {
  // `press(key)` presses a key of the control table; `projecting()` says
  // whether the projector mode is on.
  constructor(kornbel, root, press, projecting) {
    this.kornbel = kornbel;
    this.root = root;
    this.projecting = projecting;
    this.menu = root.querySelector('#menu');
    this.menuButton = root.querySelector('#menu-button');
    const text = (pointer) => kornbel.UTF8ToString(pointer);
    for (const button of root.querySelectorAll('button[data-key]')) {
      const { key } = button.dataset;
      const keys = text(kornbel.ccall('kornbel_keys_of_button', 'number', ['string'], [key]));
      button.title = keys ? `${button.dataset.what} (${keys})` : button.dataset.what;
      kornbel.ccall('kornbel_name_button', null, ['string', 'string'], [key, button.textContent]);
      if ('press' in button.dataset) {
        button.addEventListener('click', () => {
          press(key);
          // The panels lie where the menu is: it makes way.
          if (panelKeys.includes(key) && button.getAttribute('aria-pressed') === 'true') this.openMenu(false);
        });
      }
    }
    for (const button of root.querySelectorAll('button:not([data-key])')) {
      button.title = button.dataset.what;
    }
    // The parameter panel's steps press the keys that work it; they are not
    // the control table's buttons, so the help keeps its rows.
    this.steps = root.querySelector('#steps');
    for (const button of this.steps.querySelectorAll('button[data-step]')) {
      button.addEventListener('click', () => press(button.dataset.step));
    }
    this.menuButton.addEventListener('click', () => this.openMenu(this.menu.hidden));
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !this.menu.hidden) {
        this.openMenu(false);
        this.menuButton.focus();
      }
    });
    const fullscreen = root.querySelector('#fullscreen');
    if (document.fullscreenEnabled) {
      fullscreen.addEventListener('click', () => {
        if (document.fullscreenElement) document.exitFullscreen();
        else document.documentElement.requestFullscreen().catch(() => {});
      });
      document.addEventListener('fullscreenchange', () => {
        fullscreen.setAttribute('aria-pressed', String(Boolean(document.fullscreenElement)));
      });
    } else {
      fullscreen.hidden = true;
    }
  }

  openMenu(open) {
    this.menu.hidden = !open;
    this.menuButton.setAttribute('aria-expanded', String(open));
  }

  // Marks the toggles and the pace that are on.
  showStates() {
    const pace = this.kornbel._kornbel_pace();
    const overlays = this.kornbel._kornbel_overlays();
    this.steps.hidden = !(overlays & overlayOfKey.P);
    for (const button of this.menu.querySelectorAll('button[aria-pressed]')) {
      const { key } = button.dataset;
      let on;
      if (paceKeys.includes(key)) on = paceKeys.indexOf(key) + 1 === pace;
      else if (key === 'L') on = this.projecting();
      else on = Boolean(overlays & overlayOfKey[key]);
      button.setAttribute('aria-pressed', String(on));
    }
  }
}
