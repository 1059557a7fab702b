#include "constants.h"
#include "kornbel.h"

namespace Kornbel {

namespace {
// Cluster ids handed to spawned particles: one counter for the process.
int particleID = kFirstSpawnId;
}  // namespace

int NextSpawnId() { return particleID; }

void SetNextSpawnId(int id) { particleID = id; }

void PlaceBoxWalls(Element* elements, int pe_n, int wa_n) {
    for (int w = 0; w < kBoxWallCount; ++w) {
        InitElement(elements, pe_n + w, pe_n + wa_n, false, kWallHalfThickness, kBoxWalls[w].x,
                    kBoxWalls[w].y, kBoxWalls[w].theta, 0, 0, 0);
    }
}

void Config(int pe_n, int wa_n, int glue_n, Element* elements) {
    // Empty the particle, wall and glue blocks; bombs are left to run out.
    for (int k = 0; k < pe_n + wa_n + glue_n; ++k) elements[k].exists = false;

    // Two staggered rows of discs.
    const int count = pe_n + wa_n;
    for (int k = 0; k < kStartDiscs; ++k) {
        const double x = kStartLeftX + kStartSpacing * k;
        const double y = k % 2 == 0 ? 0 : kStartLowerRowY;
        InitElement(elements, k, count, true, kDiscRadius, x, y, 0, 0, 0, 0);
    }

    PlaceBoxWalls(elements, pe_n, wa_n);
}

void AddParticle(Element* elements, int type, int pe_n, int wa_n) {
    int i = 0;
    while (i < pe_n && elements[i].exists) ++i;
    if (i == pe_n) return;  // particle block full: skip this drop

    InitElement(elements, i, pe_n + wa_n, true, kDiscRadius, kSpawnX, kSpawnY, 0, 0, 0,
                kSpawnOmega);
    elements[i].type = type;
    elements[i].cluster_id = particleID;
    ++particleID;
}

}  // namespace Kornbel
