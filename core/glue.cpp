#include "glue.h"

#include <cmath>

#include "blocks.h"
#include "constants.h"
#include "kornbel_assert.h"

namespace Kornbel {

void ApplyGlueForce(Element* elements, int i, double anchor_angle, double ux, double uy,
                    double length) {
    const Element& e = elements[i];
    ApplyGlueForce(elements, i, Turn::Of(e.theta + anchor_angle), ux, uy, length);
}

void ApplyGlueForce(Element* elements, int i, Turn anchor, double ux, double uy, double length) {
    KORNBEL_ASSERT(i >= 0);
    Element& e = elements[i];
    // Zero-rest-length spring between the two anchors, force = k length u.
    const double fx = kGlueStiffness * length * ux;
    const double fy = kGlueStiffness * length * uy;
    e.fx += fx;
    e.fy += fy;
    // Moment of the pull about the centre, arm of the full radius along the
    // anchor's angle.
    e.torque += e.r * (anchor.cos * fy - anchor.sin * fx);
}

namespace {

// Measures every bond; turn_at(slot, end, angle) gives the cosine and sine of
// the angle of end 0 (a) or 1 (b) of the glue slot counted from the block start.
template <typename TurnAt>
void Measure(int pe_n, int wa_n, int glue_n, Element* elements, TurnAt&& turn_at) {
    const BlockRange glues = GlueBlock({pe_n, wa_n, glue_n, 0});
    for (int g = glues.begin; g < glues.end; ++g) {
        Element& glue = elements[g];
        if (!glue.exists) continue;
        KORNBEL_ASSERT(0 <= glue.glue_a && glue.glue_a < pe_n && 0 <= glue.glue_b &&
                       glue.glue_b < pe_n);
        const Element& a = elements[glue.glue_a];
        const Element& b = elements[glue.glue_b];
        if (!a.exists || !b.exists) {
            glue.exists = false;
            continue;
        }
        // Anchors at kAnchorFactor r from each centre along theta + the anchor angle.
        const Turn turn_b = turn_at(g - glues.begin, 1, b.theta + glue.glue_angle_b);
        const Turn turn_a = turn_at(g - glues.begin, 0, a.theta + glue.glue_angle_a);
        const double bx = b.x + kAnchorFactor * b.r * turn_b.cos;
        const double by = b.y + kAnchorFactor * b.r * turn_b.sin;
        const double ax = a.x + kAnchorFactor * a.r * turn_a.cos;
        const double ay = a.y + kAnchorFactor * a.r * turn_a.sin;
        // Length and direction from the anchor on a to the anchor on b.
        const double ux = bx - ax;
        const double uy = by - ay;
        glue.r = std::sqrt(ux * ux + uy * uy);
        if (glue.r != 0) {
            glue.glue_nx = ux / glue.r;
            glue.glue_ny = uy / glue.r;
        }
    }
}

}  // namespace

void MeasureGlue(int pe_n, int wa_n, int glue_n, Element* elements) {
    Measure(pe_n, wa_n, glue_n, elements, [](int, int, double angle) { return Turn::Of(angle); });
}

void MeasureGlue(int pe_n, int wa_n, int glue_n, Element* elements, AnchorTurns& turns) {
    Measure(pe_n, wa_n, glue_n, elements,
            [&turns](int slot, int end, double angle) { return turns.At(slot, end, angle); });
}

}  // namespace Kornbel
