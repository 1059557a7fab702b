// The data export in the page: a choice of format in the menu, which
// downloads the scene's data as the module writes it (CSV tables, VTK
// PolyData, or LAMMPS's two files).

// Downloads `text` as a file named `name`.
function download(name, text) {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  const link = Object.assign(document.createElement('a'), { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

export class DataExport {
  // `select` is the menu's choice of format; its first option is the prompt.
  constructor(kornbel, select) {
    this.kornbel = kornbel;
    this.select = select;
    const formats = kornbel._kornbel_export_formats();
    for (let k = 0; k < formats; k += 1) {
      const title = kornbel.UTF8ToString(kornbel._kornbel_export_title(k));
      select.append(new Option(title, String(k)));
    }
    select.title = select.getAttribute('aria-label');
    select.addEventListener('change', () => {
      const k = Number(select.value);
      select.value = '';
      if (select.selectedIndex < 0) select.selectedIndex = 0;
      this.export(k);
    });
  }

  // Downloads every file of format k.
  export(k) {
    const m = this.kornbel;
    const files = m._kornbel_export(k);
    for (let f = 0; f < files; f += 1) {
      const name = m.UTF8ToString(m._kornbel_export_name(f, k));
      download(name, m.UTF8ToString(m._kornbel_export_text(f), m._kornbel_export_length(f)));
    }
  }

  // Ctrl+E: the choice of format, at hand.
  ask() {
    this.select.focus();
    try {
      this.select.showPicker?.();
    } catch {
      // Without a user's gesture the browser shows no picker; the focus stays.
    }
  }
}
