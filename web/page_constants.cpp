// The module's constants that the page's JavaScript needs, as one JSON text:
// the effect bits, the drawing calls' opcodes and record lengths, the text
// tables' metrics, the zoom's span and the kinds of lines and alignment, so
// that the page holds no copy.
#include <emscripten/emscripten.h>

#include <string>

#include "canvas_recorder.h"
#include "effect_bits.h"
#include "play/picture/picture.h"

namespace {

std::string Field(const char* name, int value) {
    return std::string("\"") + name + "\":" + std::to_string(value);
}

std::string ConstantsJson() {
    std::string json = "{\"effect\":{";
    for (const Kornbel::NamedEffectBit& e : Kornbel::kEffectBits) {
        if (&e != Kornbel::kEffectBits) json += ',';
        json += Field(e.name, e.bit);
    }
    // Indexed by opcode: the records are listed in opcode order.
    json += "},\"ops\":[";
    for (const Kornbel::CanvasRecord& r : Kornbel::kCanvasRecords) {
        if (&r != Kornbel::kCanvasRecords) json += ',';
        json += "{" + Field("code", static_cast<int>(r.op)) + ",\"name\":\"" + r.name + "\"," +
                Field("head", r.head) + "," + Field("item", r.item) + "}";
    }
    using Table = Kornbel::TextTableMetrics;
    json += "],\"textTable\":{" + Field("font", Table::kFontSize) + "," +
            Field("ascent", Table::kAscent) + "," + Field("lineHeight", Table::kLineHeight) + "," +
            Field("padding", Table::kPadding) + "," + Field("gap", Table::kColumnGap) + "}," +
            Field("zoomSpan", Kornbel::Camera::kZoomSpan) + ",";
    // The values of the kinds of lines and of text alignment, by the names
    // the canvas knows them by.
    using Kornbel::Align;
    using Kornbel::Lines;
    json += "\"lines\":{" + Field("crisp", static_cast<int>(Lines::kCrisp)) + "," +
            Field("walls", static_cast<int>(Lines::kWalls)) + "," +
            Field("smooth", static_cast<int>(Lines::kSmooth)) + "},\"align\":{" +
            Field("left", static_cast<int>(Align::kLeft)) + "," +
            Field("center", static_cast<int>(Align::kCentre)) + "," +
            Field("right", static_cast<int>(Align::kRight)) + "}}";
    return json;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kornbel_constants() {
    static const std::string json = ConstantsJson();
    return json.c_str();
}

}  // extern "C"
