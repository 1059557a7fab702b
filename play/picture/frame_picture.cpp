#include "play/picture/frame_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/constants.h"
#include "play/picture/graph_panel.h"
#include "play/picture/kind_marks.h"

namespace Kornbel {

FramePicture SceneOf(const ElementStore& store) {
    FramePicture shown;
    shown.elements = store.elements();
    shown.pe_n = store.pe_n();
    shown.wa_n = store.wa_n();
    shown.glue_n = store.glue_n();
    shown.bomb_n = store.bomb_n();
    return shown;
}
namespace {

constexpr Rgba kBackground{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kNoFill{0, 0, 0, 0};

constexpr double kOutlineWidth = 3.0;  // logical pixels, centred on the rim
// Logical pixels of the outline left visible outside a filled disc: the outer
// half of the outline, whole pixels.
constexpr double kRingWidth = 2.0;

constexpr Rgba kBondColour{255, 0, 0, 255};
constexpr double kBondWidth = 0.5;  // length units

// Force chains. A chain one length unit wide carries the weight of nine discs
// of radius 3 (about 200 000 force units), so a settled pile of 100 shows
// chains a unit or more wide near the floor and hairlines at the top.
constexpr double kChainWidthPerForce = 1.0 / 200000;  // length units per force unit
constexpr double kMaxChainWidth = 2.0;                // length units, two thirds of a radius
// The scale drawn with them: a chain carrying this force, this long, in the
// bottom-left corner beside its label.
constexpr double kScaleForce = 200000;  // force units
constexpr double kScaleBarLength = 24;  // logical pixels
constexpr double kScaleMargin = 4;      // logical pixels around the bar and label
// A light core in a dark casing reads over every disc colour, light or dark.
constexpr Rgba kChainCore{0, 255, 255, 255};  // cyan, a hue no disc has
constexpr Rgba kChainCasing = kBlack;

constexpr std::uint8_t kFreshBlastAlpha = 150;               // opacity of a fresh blast, out of 255
constexpr Rgba kBlastColour{255, 120, 0, kFreshBlastAlpha};  // orange

constexpr double kHandBlastRingWidth = 3;  // logical pixels
// Opacity of the blasts' flashes, as a fraction of the full one, where
// reduced motion is asked for: a faint glow rather than a flash.
constexpr double kSoftFlash = 0.35;

// The picked disc's ring: this far outside the rim, this wide, logical pixels.
constexpr double kPickRingGap = 4;
constexpr double kPickRingWidth = 2;
constexpr Rgba kPickRingOuter{0, 0, 0, 255};
constexpr Rgba kPickRingInner{255, 255, 255, 255};

constexpr Rgba kHeldMarkColour{80, 80, 80, 255};
constexpr double kHeldMarkWidth = 1.5;  // logical pixels
constexpr double kCursorRadius = 3;     // logical pixels

// The width of a force chain's core in device pixels: in proportion to the
// force it carries, capped, in whole pixels and at least one logical pixel.
class ChainWidth {
public:
    explicit ChainWidth(const ViewMapping& view)
        : view_(view),
          narrowest_(std::max(1, static_cast<int>(std::lround(view.ratio())))),
          widest_(std::max(narrowest_,
                           static_cast<int>(std::lround(view.ToDeviceLength(kMaxChainWidth))))) {}

    int Of(double force) const {
        const double width =
            view_.ToDeviceLength(std::min(force * kChainWidthPerForce, kMaxChainWidth));
        return std::clamp(static_cast<int>(std::lround(width)), narrowest_, widest_);
    }
    int narrowest() const { return narrowest_; }
    int widest() const { return widest_; }

private:
    const ViewMapping& view_;
    int narrowest_, widest_;
};

// The casing of a chain's core: a line `width` wide along each side.
void AddCasing(const Segment& core, double width, std::vector<Segment>& casing) {
    const double dx = core.to.x - core.from.x;
    const double dy = core.to.y - core.from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) return;
    const double offset = (core.width + width) / 2;
    const double nx = -dy / length * offset;
    const double ny = dx / length * offset;
    casing.push_back({{core.from.x + nx, core.from.y + ny},
                      {core.to.x + nx, core.to.y + ny},
                      width,
                      kChainCasing});
    casing.push_back({{core.from.x - nx, core.from.y - ny},
                      {core.to.x - nx, core.to.y - ny},
                      width,
                      kChainCasing});
}

// The force chains' scale: a chain carrying kScaleForce, level, in the
// bottom-left corner with its label to the right.
void DrawChainScale(FrameDraw& draw, const ViewMapping& view) {
    const ChainWidth chain_width(view);
    static const std::array<TextRow, 1> kLabel = {
        {{"force", std::to_string(static_cast<long>(kScaleForce))}}};
    const PictureExtent label = draw.MeasureTextTable(kLabel);
    const double margin = std::round(kScaleMargin * view.ratio());
    const double length = std::round(kScaleBarLength * view.ratio());
    const PicturePoint corner{margin + length + margin,
                              view.DeviceExtent().height - margin - label.height};
    const double y = std::round(corner.y + label.height / 2);
    const Segment core{{margin, y},
                       {margin + length, y},
                       static_cast<double>(chain_width.Of(kScaleForce)),
                       kChainCore};
    std::vector<Segment> casing;
    AddCasing(core, chain_width.narrowest(), casing);
    draw.DrawSegments(casing, Lines::kCrisp);
    draw.DrawSegments({&core, 1}, Lines::kCrisp);
    draw.DrawTextTable(kLabel, corner);
}

// Width of an aliased line in device pixels: one narrower than a logical
// pixel could vanish, so thin walls and bonds are one logical pixel wide.
double CrispWidth(const ViewMapping& view, double width) {
    return static_cast<float>(std::max(width, view.ratio()));
}

PicturePoint LogicalToDevice(const ViewMapping& view, PicturePoint p) {
    return {p.x * view.ratio(), p.y * view.ratio()};
}

// Point on a particle's rim (full radius) at `angle` relative to its rotation.
PicturePoint RimPoint(const ViewMapping& view, const Element& particle, double angle) {
    const double direction = particle.theta + angle;
    return view.ToDevice({particle.x + particle.r * std::cos(direction),
                          particle.y + particle.r * std::sin(direction)});
}

// The part of a wall's centre line across the view, solved for X at the
// bottom and top of the view when the line is within about 0.57 degrees of
// vertical, for Y at the left and right edges otherwise.
std::array<WorldPoint, 2> WallAcrossView(const ViewMapping& view, const Element& wall) {
    const WallLine line = LineOf(wall);
    const WorldPoint centre = view.centre();
    const WorldPoint half = view.VisibleHalfSize();
    if (std::abs(line.b) < 0.01) {
        const double y1 = centre.y - half.y;
        const double y2 = centre.y + half.y;
        return {{{(-line.c - line.b * y1) / line.a, y1}, {(-line.c - line.b * y2) / line.a, y2}}};
    }
    const double x1 = centre.x - half.x;
    const double x2 = centre.x + half.x;
    return {{{x1, (-line.c - line.a * x1) / line.b}, {x2, (-line.c - line.a * x2) / line.b}}};
}

}  // namespace

void DrawDiscs(FrameDraw& draw, const ViewMapping& view, const Element* particles, int pe_n) {
    SolidDisc disc;
    disc.ring = kRingWidth * view.ratio();
    disc.line = CrispWidth(view, kOutlineWidth * view.ratio());
    for (int i = 0; i < pe_n; ++i) {
        const Element& p = particles[i];
        if (!p.exists) continue;
        disc.centre = view.ToDevice({p.x, p.y});
        disc.radius = view.ToDeviceLength(p.r);
        disc.fill = KindFill(p.type).value_or(kNoFill);
        // Orientation mark to the rim point at angle theta.
        disc.mark = {disc.centre.x + disc.radius * std::cos(p.theta),
                     disc.centre.y - disc.radius * std::sin(p.theta)};
        draw.DrawSolidDisc(disc);
    }
}

void DrawBlasts(FrameDraw& draw, const ViewMapping& view, const Element* bombs, int bomb_n,
                double flash) {
    const double fresh = kFreshBlastAlpha * flash;
    for (int k = 0; k < bomb_n; ++k) {
        const Element& bomb = bombs[k];
        if (!bomb.exists) continue;
        Rgba colour = kBlastColour;
        colour.a =
            static_cast<std::uint8_t>(fresh * std::clamp(bomb.life, 0, kBombLife) / kBombLife);
        draw.DrawTranslucentDisc(view.ToDevice({bomb.x, bomb.y}), view.ToDeviceLength(bomb.r),
                                 colour);
    }
}

void DrawHandBlasts(FrameDraw& draw, const ViewMapping& view, std::span<const HandBlast> blasts,
                    double flash) {
    const double radius = view.camscale() * HandBlasts::kRadius * view.ratio();
    for (const HandBlast& blast : blasts) {
        Rgba colour = kBlastColour;
        colour.a = static_cast<std::uint8_t>(
            std::lround(255 * flash * std::clamp(HandBlasts::Opacity(blast), 0.0, 1.0)));
        draw.DrawCircle(LogicalToDevice(view, view.ToLogical(blast.centre)), radius,
                        kHandBlastRingWidth * view.ratio(), colour);
    }
}

void DrawPickRing(FrameDraw& draw, const ViewMapping& view, const Element& disc) {
    const PicturePoint centre = LogicalToDevice(view, view.ToLogical({disc.x, disc.y}));
    const double width = kPickRingWidth * view.ratio();
    const double radius = view.ToDeviceLength(disc.r) + kPickRingGap * view.ratio();
    draw.DrawCircle(centre, radius + width / 2, width, kPickRingOuter);
    draw.DrawCircle(centre, radius - width / 2, width, kPickRingInner);
}

void DrawHeldMark(FrameDraw& draw, const ViewMapping& view, WorldPoint disc, WorldPoint cursor) {
    const double width = kHeldMarkWidth * view.ratio();
    const PicturePoint to = LogicalToDevice(view, view.ToLogical(cursor));
    const Segment line{LogicalToDevice(view, view.ToLogical(disc)), to, width, kHeldMarkColour};
    draw.DrawSegments({&line, 1}, Lines::kSmooth);
    draw.DrawCircle(to, kCursorRadius * view.ratio(), width, kHeldMarkColour);
}

void ForceChains::Draw(FrameDraw& draw, const ViewMapping& view, const Element* elements, int pe_n,
                       int wa_n) {
    const ChainWidth chain_width(view);
    cores_by_width_.resize(static_cast<std::size_t>(chain_width.widest()) + 1);
    for (auto& cores : cores_by_width_) cores.clear();
    auto add = [&](PicturePoint from, WorldPoint to, double force) {
        const int pixels = chain_width.Of(force);
        cores_by_width_[static_cast<std::size_t>(pixels)].push_back(
            {from, view.ToDevice(to), static_cast<double>(pixels), kChainCore});
    };

    for (int i = 0; i < pe_n; ++i) {
        const Element& p = elements[i];
        if (!p.exists || p.spring_n == nullptr) continue;
        const double* force = p.spring_n;
        const PicturePoint centre = view.ToDevice({p.x, p.y});
        // A pair's history lives in the row of its lower index.
        for (int j = i + 1; j < pe_n; ++j) {
            if (force[j] > 0 && elements[j].exists) {
                add(centre, {elements[j].x, elements[j].y}, force[j]);
            }
        }
        for (int j = pe_n; j < pe_n + wa_n; ++j) {
            const Element& wall = elements[j];
            if (!(force[j] > 0) || !wall.exists) continue;
            // Foot of the perpendicular from the centre on the wall's line.
            const WallLine line = LineOf(wall);
            const double distance = line.a * (p.x - wall.x) + line.b * (p.y - wall.y);
            add(centre, {p.x - distance * line.a, p.y - distance * line.b}, force[j]);
        }
    }

    // The casing is a line of the narrowest width along each side of a core;
    // all casings go first, so that none cuts through another chain's core.
    casing_.clear();
    for (const auto& cores : cores_by_width_) {
        for (const Segment& core : cores) AddCasing(core, chain_width.narrowest(), casing_);
    }
    draw.DrawSegments(casing_, Lines::kCrisp);
    for (const auto& cores : cores_by_width_) {
        if (!cores.empty()) draw.DrawSegments(cores, Lines::kCrisp);
    }
}

void FramePainter::Draw(FrameDraw& draw, const ViewMapping& view, const FramePicture& picture) {
    const Element* elements = picture.elements;
    const int glue_start = picture.pe_n + picture.wa_n;
    const int bomb_start = glue_start + picture.glue_n;
    draw.Clear(kBackground);
    const Overlays& overlays = picture.overlays;
    DrawDiscs(draw, view, elements, picture.pe_n);
    if (overlays.kinds) DrawKindGlyphs(draw, view, elements, picture.pe_n);
    DrawWalls(draw, view, elements + picture.pe_n, picture.wa_n);
    DrawBonds(draw, view, elements, glue_start, picture.glue_n,
              overlays.kinds ? kKindsBondColour : kBondColour);
    if (overlays.force_chains) {
        force_chains_.Draw(draw, view, elements, picture.pe_n, picture.wa_n);
        DrawChainScale(draw, view);
    }
    const double flash = overlays.soft_flashes ? kSoftFlash : 1;
    if (overlays.blasts) DrawBlasts(draw, view, elements + bomb_start, picture.bomb_n, flash);
    DrawHandBlasts(draw, view, picture.hand_blasts, flash);
    if (picture.picked) DrawPickRing(draw, view, elements[*picture.picked]);
    if (picture.held) {
        const Element& disc = elements[picture.held->slot];
        DrawHeldMark(draw, view, {disc.x, disc.y}, picture.held->cursor);
    }
    // The info panel in the top-left corner; the graph panel, the parameter
    // panel, then the help, where each hides the fewest discs, clear of the
    // panels before it.
    std::vector<PictureRect> panels;
    if (!picture.info.empty()) {
        draw.DrawTextTable(picture.info, {0, 0});
        if (picture.graph != nullptr || !picture.parameters.empty() || !picture.help.empty()) {
            panels.push_back({{0, 0}, draw.MeasureTextTable(picture.info)});
        }
    }
    if (picture.graph != nullptr) {
        const PictureExtent size = GraphPanelSize(view.ratio());
        graph_place_ = LeastCoveringPlace(view, elements, picture.pe_n, size, panels, graph_place_);
        const PictureRect place = PlaceOnBorder(view.DeviceExtent(), size, graph_place_);
        DrawGraph(draw, LayOutGraph(*picture.graph, place.corner, view.ratio()), *picture.graph);
        panels.push_back(place);
    }
    if (!picture.parameters.empty()) {
        const PictureExtent size = draw.MeasureTextTable(picture.parameters);
        parameters_place_ =
            LeastCoveringPlace(view, elements, picture.pe_n, size, panels, parameters_place_);
        const PictureRect place = PlaceOnBorder(view.DeviceExtent(), size, parameters_place_);
        draw.DrawTextTable(picture.parameters, place.corner);
        panels.push_back(place);
    }
    if (!picture.help.empty()) {
        const PictureExtent size = draw.MeasureTextTable(picture.help);
        help_place_ = LeastCoveringPlace(view, elements, picture.pe_n, size, panels, help_place_);
        draw.DrawTextTable(picture.help,
                           PlaceOnBorder(view.DeviceExtent(), size, help_place_).corner);
    }
}

void FramePainter::DrawWalls(FrameDraw& draw, const ViewMapping& view, const Element* walls,
                             int wa_n) {
    walls_.clear();
    for (int i = 0; i < wa_n; ++i) {
        const Element& wall = walls[i];
        if (!wall.exists) continue;
        const auto [from, to] = WallAcrossView(view, wall);
        // As thick as the wall at the current zoom.
        walls_.push_back({view.ToDevice(from), view.ToDevice(to),
                          CrispWidth(view, view.ToDeviceLength(2 * wall.r)), kBlack});
    }
    draw.DrawSegments(walls_, Lines::kWalls);
}

void DrawBonds(FrameDraw& draw, const ViewMapping& view, const Element* elements, int glue_start,
               int glue_n, Rgba colour) {
    const double width = CrispWidth(view, view.ToDeviceLength(kBondWidth));
    for (int i = glue_start; i < glue_start + glue_n; ++i) {
        const Element& glue = elements[i];
        if (!glue.exists) continue;
        // A stroke of its own: bonds cross one another.
        const Segment bond{RimPoint(view, elements[glue.glue_a], glue.glue_angle_a),
                           RimPoint(view, elements[glue.glue_b], glue.glue_angle_b), width, colour};
        draw.DrawSegments({&bond, 1}, Lines::kCrisp);
    }
}

}  // namespace Kornbel
