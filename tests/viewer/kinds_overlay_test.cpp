// The kinds overlay as colour-blind eyes see it: the picture's pixels run
// through the simulation of protanopia, deuteranopia and tritanopia of
// Machado, Oliveira and Fernandes (2009, severity 1, in linear RGB), and the
// glyphs must still tell every kind from every other.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/element_store.h"
#include "play/picture/kind_marks.h"
#include "scene_painter.h"

namespace Kornbel {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

// The paper's matrices for severity 1.0.
const std::array<Vision, 4> kVisions = {{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

using Lab = std::array<double, 3>;

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// An sRGB colour as `vision` sees it, in CIE L*a*b* (D65).
Lab Seen(const Vision& vision, int r, int g, int b) {
    const std::array<double, 3> in = {Linear(r), Linear(g), Linear(b)};
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) sum += vision.m[i][j] * in[j];
        rgb[i] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Lab Seen(const Vision& vision, Rgba c) { return Seen(vision, c.r, c.g, c.b); }

double DeltaE(const Lab& a, const Lab& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

constexpr int kKinds = 6;
constexpr double kScale = 10;  // pixels per length unit: discs 30 pixels in radius
constexpr int kSide = 450;

// Six discs in a row, one of each kind, their marks all pointing up.
QImage SixKinds(bool kinds_overlay) {
    ElementStore store(10, 4, 0, 0);  // the fewest slots a store has
    for (int k = 0; k < kKinds; ++k) {
        Element& e = store.elements()[k];
        e.exists = true;
        e.r = 3;
        e.x = -17.5 + 7 * k;
        e.type = k;
        e.theta = std::numbers::pi / 2;
    }
    QImage image(kSide, kSide, QImage::Format_RGB32);
    ScenePainter painter;
    painter.DrawScene(image, store.elements(), 10, 4, 0, 0, kScale, {.kinds = kinds_overlay});
    return image;
}

// Which pixels inside disc k stand out from its fill as `vision` sees them:
// its glyph and its mark.
std::vector<bool> GlyphMask(const QImage& image, const Vision& vision, int k) {
    constexpr int kReach = 24;  // pixels from the centre: inside the black ring
    const int cx = static_cast<int>(kSide / 2 + kScale * (-17.5 + 7 * k));
    const int cy = kSide / 2;
    const Lab fill = Seen(vision, kKindColours[static_cast<std::size_t>(k)]);
    std::vector<bool> mask;
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            if (dx * dx + dy * dy > kReach * kReach) continue;
            const QRgb p = image.pixel(cx + dx, cy + dy);
            mask.push_back(DeltaE(Seen(vision, qRed(p), qGreen(p), qBlue(p)), fill) > 30);
        }
    }
    return mask;
}

// The simulation shows the fault the glyphs mend: without them, red and
// green discs look alike without red cones, yellow and white without blue.
TEST(KindsOverlay, SimulationConfusesTheKindsColourAlone) {
    const auto colour = [](int kind) { return kKindColours[static_cast<std::size_t>(kind)]; };
    EXPECT_LT(DeltaE(Seen(kVisions[1], colour(0)), Seen(kVisions[1], colour(1))), 15);
    EXPECT_LT(DeltaE(Seen(kVisions[3], colour(2)), Seen(kVisions[3], colour(4))), 15);
    EXPECT_GT(DeltaE(Seen(kVisions[0], colour(0)), Seen(kVisions[0], colour(1))), 50);
}

// Under every vision each kind's glyph stands out from its fill and differs
// from every other kind's in a good share of the disc.
TEST(KindsOverlay, GlyphsTellEveryKindApartUnderEveryVision) {
    const QImage image = SixKinds(true);
    for (const Vision& vision : kVisions) {
        std::array<std::vector<bool>, kKinds> masks;
        for (int k = 0; k < kKinds; ++k)
            masks[static_cast<std::size_t>(k)] = GlyphMask(image, vision, k);
        const std::size_t area = masks[0].size();
        for (int a = 0; a < kKinds; ++a) {
            for (int b = a + 1; b < kKinds; ++b) {
                std::size_t differ = 0;
                for (std::size_t i = 0; i < area; ++i) {
                    differ += masks[static_cast<std::size_t>(a)][i] !=
                              masks[static_cast<std::size_t>(b)][i];
                }
                EXPECT_GT(differ, area / 20)
                    << vision.name << ": kinds " << a << " and " << b << " look alike";
            }
        }
    }
}

// Without the overlay the discs show their fill and mark alone (the
// window's picture); with it, the bonds' grey stands apart from every
// kind's colour under every vision.
TEST(KindsOverlay, OffShowsNoGlyphAndBondsStandApart) {
    const QImage plain = SixKinds(false);
    const std::vector<bool> none = GlyphMask(plain, kVisions[0], 0);
    for (int k = 1; k < kKinds; ++k) {
        const std::vector<bool> mask = GlyphMask(plain, kVisions[0], k);
        std::size_t differ = 0;
        for (std::size_t i = 0; i < none.size(); ++i) differ += mask[i] != none[i];
        EXPECT_LT(differ, none.size() / 50) << k;  // the mark's edge at most
    }
    for (const Vision& vision : kVisions) {
        for (const Rgba kind : kKindColours) {
            EXPECT_GT(DeltaE(Seen(vision, kKindsBondColour), Seen(vision, kind)), 25)
                << vision.name;
        }
    }
}

}  // namespace
}  // namespace Kornbel
