// Scales the window's 504 x 572 client area to fit the viewport, and sizes the
// picture's canvas in device pixels so it stays sharp at any zoom of the page
// and any device pixel ratio.

const clientWidth = 504;
const clientHeight = 572;

// Calls onResize(devicePixels, pixelRatio) now and whenever the scale or the
// device pixel ratio changes: the canvas then holds devicePixels x devicePixels,
// pixelRatio device pixels per window pixel.
export function fitToViewport(windowElement, canvas, onResize) {
  let last = '';
  const fit = () => {
    const scale = Math.min(window.innerWidth / clientWidth, window.innerHeight / clientHeight);
    const left = Math.max(0, (window.innerWidth - clientWidth * scale) / 2);
    const top = Math.max(0, (window.innerHeight - clientHeight * scale) / 2);
    windowElement.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    const ratio = scale * window.devicePixelRatio;
    const pixels = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const key = `${pixels} ${ratio}`;
    if (key === last) return;
    last = key;
    canvas.width = pixels;
    canvas.height = pixels;
    onResize(pixels, pixels / canvas.clientWidth);
  };
  window.addEventListener('resize', fit);
  fit();
}
