// Save, open and share a moment in the page. The module writes and reads the
// snapshot text (a .kornbel file); the page downloads it, takes it from a
// chosen or dropped file, and carries it in the address fragment, compressed
// with raw deflate and written in base64url. Whatever is refused is said in
// the page and changes nothing. Nothing opened can take more than its
// bounds: a link is measured before it is decoded, unpacked only up to the
// largest snapshot, and a module that runs out of memory all the same is
// started afresh with the moment it showed.

// The fragment of a shared moment: this, then the compressed snapshot.
export const linkPrefix = '#snapshot=';
const fileName = 'moment.kornbel';

// The most base64url characters the deflate of `bytes` bytes takes: stored
// as it is (deflate's worst case), in blocks of at most 65535 bytes with 5
// bytes before each.
function mostLinkChars(bytes) {
  const packed = bytes + 5 * (Math.ceil(bytes / 65535) + 1);
  return Math.ceil(packed * 4 / 3);
}

export class SnapshotIo {
  // `message` is the page's element for what is said; `opened()` shows a
  // moment just opened (labels, zoom, picture); `restart()` gives a fresh
  // module in place of one that stopped.
  constructor(kornbel, message, opened, restart) {
    this.kornbel = kornbel;
    this.message = message;
    this.opened = opened;
    this.restart = restart;
    message.addEventListener('click', () => { message.hidden = true; });
    this.maxBytes = kornbel._kornbel_snapshot_max_bytes();
    this.maxLinkChars = mostLinkChars(this.maxBytes);
    this.chooser = Object.assign(document.createElement('input'), {
      type: 'file',
      accept: '.kornbel,application/json',
      hidden: true,
    });
    this.chooser.addEventListener('change', () => {
      const [file] = this.chooser.files;
      this.chooser.value = '';
      if (file) this.openFile(file);
    });
    document.body.append(this.chooser);
  }

  // Buttons, dropped files and opened addresses.
  attach(buttons) {
    buttons.save.addEventListener('click', () => this.save());
    buttons.open.addEventListener('click', () => this.choose());
    buttons.share.addEventListener('click', () => this.share());
    window.addEventListener('dragover', (event) => event.preventDefault());
    window.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer?.files[0];
      if (file) this.openFile(file);
    });
    // A shared link pasted into this page's address bar changes only the
    // fragment: the page stays and opens it.
    window.addEventListener('hashchange', () => this.openLink(location.hash));
  }

  text() {
    const k = this.kornbel;
    return k.UTF8ToString(k._kornbel_snapshot_save(), k._kornbel_snapshot_length());
  }

  // Downloads the moment as a .kornbel file.
  save() {
    const url = URL.createObjectURL(new Blob([this.text()], { type: 'application/json' }));
    const link = Object.assign(document.createElement('a'), { href: url, download: fileName });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  // Asks for a file to open.
  choose() {
    this.chooser.click();
  }

  async openFile(file) {
    if (file.size > this.maxBytes) {
      this.refuse(`${file.name} cannot be opened: larger than any snapshot ` +
                  `(${file.size} bytes, at most ${this.maxBytes})`);
      return false;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    return this.openBytes(bytes, (error) => `${file.name} cannot be opened: ${error}`);
  }

  // Puts the moment into the address and copies the address.
  async share() {
    const packed = await deflateRaw(new TextEncoder().encode(this.text()));
    history.replaceState(null, '', linkPrefix + toBase64Url(packed));
    try {
      await navigator.clipboard.writeText(location.href);
      this.tell('Link copied: the address now holds this moment.', false);
    } catch {
      this.tell('The address now holds this moment: copy it from the address bar.', false);
    }
    return location.href;
  }

  // Opens the moment in an address fragment; a fragment of another kind is
  // left alone.
  async openLink(fragment) {
    if (!fragment.startsWith(linkPrefix)) return false;
    const refusal = (error) => `This link's moment cannot be opened: ${error}`;
    const packedChars = fragment.length - linkPrefix.length;
    if (packedChars > this.maxLinkChars) {
      this.refuse(refusal(`it is longer than any snapshot's link (${packedChars} characters, ` +
                          `at most ${this.maxLinkChars})`));
      return false;
    }
    let bytes;
    try {
      bytes = await inflateRaw(fromBase64Url(fragment.slice(linkPrefix.length)), this.maxBytes);
    } catch (error) {
      this.refuse(refusal(error.message));
      return false;
    }
    return this.openBytes(bytes, refusal);
  }

  async openBytes(bytes, refusal) {
    const k = this.kornbel;
    // The moment shown, to start a fresh module with should this one stop.
    const kept = this.text();
    let error;
    try {
      const room = k._kornbel_snapshot_input(bytes.length);
      if (!room) throw new RangeError('larger than any snapshot');
      k.HEAPU8.set(bytes, room);
      error = k.UTF8ToString(k._kornbel_snapshot_open(bytes.length));
    } catch (stopped) {
      if (stopped instanceof RangeError) {
        error = stopped.message;
      } else {
        console.warn(`The module stopped while opening a moment (${stopped.message}); ` +
                     'it starts afresh with the moment shown before.');
        await this.restart();
        this.put(new TextEncoder().encode(kept));
        this.opened();
        error = 'there is not enough memory to open it here; the scene is as it was';
      }
    }
    if (error) {
      this.refuse(refusal(error));
      return false;
    }
    this.message.hidden = true;
    this.opened();
    return true;
  }

  // Opens `bytes`, a text known to be sound; what is wrong, or "".
  put(bytes) {
    const k = this.kornbel;
    k.HEAPU8.set(bytes, k._kornbel_snapshot_input(bytes.length));
    return k.UTF8ToString(k._kornbel_snapshot_open(bytes.length));
  }

  refuse(said) {
    this.tell(said, true);
  }

  tell(said, refused) {
    this.message.textContent = said;
    this.message.classList.toggle('refused', refused);
    this.message.hidden = false;
  }
}

async function deflateRaw(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The compressed bytes go into the unpacking stream in slices this long:
// the stream unpacks a whole slice at once, and raw deflate unpacks at most
// about 1032 times its length, so a slice of a deflate bomb makes about a
// megabyte before the limit is checked again.
const sliceBytes = 1024;

// Inflates at most `maxBytes` bytes: a link that would unpack to more is
// refused before it is all unpacked.
async function inflateRaw(bytes, maxBytes) {
  const stream = new DecompressionStream('deflate-raw');
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const feeding = (async () => {
    for (let at = 0; at < bytes.length; at += sliceBytes) {
      await writer.write(bytes.subarray(at, at + sliceBytes));
    }
    await writer.close();
  })();
  // A damaged stream fails the reads too, which say so.
  feeding.catch(() => {});
  const chunks = [];
  let length = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > maxBytes) {
        reader.cancel();
        throw new RangeError(`it unpacks to more than any snapshot (at most ${maxBytes} bytes)`);
      }
      chunks.push(value);
    }
  } catch (error) {
    if (error instanceof RangeError) throw error;
    throw new Error('its compressed snapshot is cut short or damaged');
  }
  const text = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    text.set(chunk, at);
    at += chunk.length;
  }
  return text;
}

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
    throw new Error('its snapshot is not base64url text');
  }
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
