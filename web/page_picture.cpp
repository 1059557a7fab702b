// The C API of the page's picture: its size on the canvas, and each frame
// drawn through the play layer's FrameDraw into numbers that the page
// replays on the canvas (web/site/canvas_draw.js).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <vector>

#include "canvas_recorder.h"
#include "page_help.h"
#include "page_sandbox.h"
#include "play/panel_rows.h"
#include "play/picture/picture.h"

namespace {

// The page's help, and its fastest pace: a browser has no 1 ms timer, so
// the fastest pace is as many frames as fit a display refresh.
Kornbel::PanelRows PagePanels() {
    Kornbel::PanelRows panels(Kornbel::PageHelp(false));
    panels.SetFastestPace("fastest (as many frames as fit a display refresh)");
    return panels;
}

struct PagePicture {
    Kornbel::FramePainter painter;
    Kornbel::CanvasRecorder recorder;
    Kornbel::PanelRows panels = PagePanels();
    bool soft_flashes = false;  // the reader asks for reduced motion
};

PagePicture& Picture() {
    static PagePicture picture;
    return picture;
}

}  // namespace

extern "C" {

// The canvas: `device_pixels` square, `ratio` device pixels per logical
// pixel of the picture; a size or ratio not above 0 (or not finite) is
// refused and the last one kept.
EMSCRIPTEN_KEEPALIVE void kornbel_set_picture(int device_pixels, double ratio) {
    Kornbel::PageSandbox().camera().SetDevicePixels(device_pixels, device_pixels, ratio);
}

// The help for a touch screen (gestures and buttons) or for keys and mouse.
EMSCRIPTEN_KEEPALIVE void kornbel_set_touch_help(int touch) {
    Picture().panels.SetHelp(Kornbel::PageHelp(touch != 0));
}

// Names the on-screen button that presses `key`, for the touch help.
EMSCRIPTEN_KEEPALIVE void kornbel_name_button(const char* key, const char* label) {
    Kornbel::NameButton(key, label);
}

// Whether the blasts flash softly: the page asks for it where the reader
// prefers reduced motion.
EMSCRIPTEN_KEEPALIVE void kornbel_set_soft_flashes(int soft) { Picture().soft_flashes = soft != 0; }

// Draws the present state into numbers: returns how many
// kornbel_drawn_numbers() holds; the texts they name are
// kornbel_drawn_text(0 .. kornbel_drawn_text_count() - 1).
EMSCRIPTEN_KEEPALIVE int kornbel_draw() {
    PagePicture& picture = Picture();
    Kornbel::Sandbox& sandbox = Kornbel::PageSandbox();
    Kornbel::FramePicture shown = sandbox.Shown();
    shown.overlays.soft_flashes = picture.soft_flashes;
    picture.panels.Fill(sandbox, shown);
    const Kornbel::ViewMapping view = sandbox.camera().View();
    picture.recorder.Begin(view.ratio());
    picture.painter.Draw(picture.recorder, view, shown);
    return static_cast<int>(picture.recorder.numbers().size());
}

EMSCRIPTEN_KEEPALIVE const double* kornbel_drawn_numbers() {
    return Picture().recorder.numbers().data();
}
EMSCRIPTEN_KEEPALIVE int kornbel_drawn_text_count() {
    return static_cast<int>(Picture().recorder.texts().size());
}
EMSCRIPTEN_KEEPALIVE const char* kornbel_drawn_text(int index) {
    const std::vector<std::string>& texts = Picture().recorder.texts();
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) return "";
    return texts[static_cast<std::size_t>(index)].c_str();
}

}  // extern "C"
