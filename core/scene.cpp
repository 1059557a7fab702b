#include "constants.h"
#include "kornbel.h"

namespace Kornbel {

void Config(int pe_n, int wa_n, int glue_n, Element* elements) {
    // Empty the particle, wall and glue blocks; bombs are left to run out.
    for (int k = 0; k < pe_n + wa_n + glue_n; ++k) elements[k].exists = false;

    // Ten particles in two staggered rows: x = -15 + 3k, y = 0 or -10.
    const int count = pe_n + wa_n;
    for (int k = 0; k < 10; ++k) {
        const double x = -15 + 3 * k;
        const double y = k % 2 == 0 ? 0 : -10;
        InitElement(elements, k, count, true, 3, x, y, 0, 0, 0, 0);
    }

    // The box -20 <= x <= 20, -45 <= y <= 45 as four infinite lines.
    struct WallLine {
        double x, y, theta;
    };
    static constexpr WallLine kWalls[4] = {
        {-20, 0, 0.5 * kPi},  // left
        {20, 0, 0.5 * kPi},   // right
        {0, 45, 0},           // top
        {0, -45, 0},          // bottom
    };
    for (int w = 0; w < 4; ++w) {
        InitElement(elements, pe_n + w, count, false, 0.01, kWalls[w].x, kWalls[w].y,
                    kWalls[w].theta, 0, 0, 0);
    }
}

void AddParticle(Element* elements, int type, int pe_n, int wa_n) {
    // Cluster ids handed to spawned particles; the starting scene uses 0 to 9.
    static int particleID = 10;

    int i = 0;
    while (i < pe_n && elements[i].exists) ++i;
    if (i == pe_n) return;  // particle block full: skip this drop

    InitElement(elements, i, pe_n + wa_n, true, 3, 0, 40, 0, 0, 0, 0.1);
    elements[i].type = type;
    elements[i].cluster_id = particleID;
    ++particleID;
}

}  // namespace Kornbel
