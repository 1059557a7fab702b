#include "glue.h"

#include <cmath>

#include "constants.h"

namespace Kornbel {

void ApplyGlueForce(Element* elements, int i, double anchor_angle, double ux, double uy,
                    double length) {
    Element& e = elements[i];
    // Zero-rest-length spring between the two anchors, force = k length u.
    const double fx = kGlueStiffness * length * ux;
    const double fy = kGlueStiffness * length * uy;
    const double phi = e.theta + anchor_angle;
    e.fx += fx;
    e.fy += fy;
    // Moment of the pull about the centre, arm of the full radius along phi.
    e.torque += e.r * (std::cos(phi) * fy - std::sin(phi) * fx);
}

void MeasureGlue(int pe_n, int wa_n, int glue_n, Element* elements) {
    for (int g = pe_n + wa_n; g < pe_n + wa_n + glue_n; ++g) {
        Element& glue = elements[g];
        if (!glue.exists) continue;
        const Element& a = elements[glue.glue_a];
        const Element& b = elements[glue.glue_b];
        if (!a.exists || !b.exists) {
            glue.exists = false;
            continue;
        }
        // Anchors at kAnchorFactor r from each centre along theta + the anchor angle.
        const double bx = b.x + kAnchorFactor * b.r * std::cos(b.theta + glue.glue_angle_b);
        const double by = b.y + kAnchorFactor * b.r * std::sin(b.theta + glue.glue_angle_b);
        const double ax = a.x + kAnchorFactor * a.r * std::cos(a.theta + glue.glue_angle_a);
        const double ay = a.y + kAnchorFactor * a.r * std::sin(a.theta + glue.glue_angle_a);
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

}  // namespace Kornbel
