#include "blocks.h"
#include "constants.h"
#include "kornbel.h"
#include "kornbel_assert.h"

namespace Kornbel {

namespace {
// Cluster ids handed to spawned particles: one counter for the process.
int particleID = kFirstSpawnId;
}  // namespace

int NextSpawnId() { return particleID; }

void SetNextSpawnId(int id) { particleID = id; }

void PlaceBoxWalls(Element* elements, int pe_n, int wa_n) {
    KORNBEL_ASSERT(pe_n >= 0 && wa_n >= kBoxWallCount);
    const BlockSizes blocks{pe_n, wa_n, 0, 0};
    const int first_wall = WallBlock(blocks).begin;
    for (int w = 0; w < kBoxWallCount; ++w) {
        InitElement(elements, first_wall + w, ParticlesAndWalls(blocks).size(), false,
                    kWallHalfThickness, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta, 0, 0,
                    0);
    }
}

void Config(int pe_n, int wa_n, int glue_n, Element* elements) {
    KORNBEL_ASSERT(pe_n >= kStartDiscs && wa_n >= kBoxWallCount && glue_n >= 0);
    const BlockSizes blocks{pe_n, wa_n, glue_n, 0};
    // Empty the particle, wall and glue blocks; bombs are left to run out.
    for (int k = 0; k < GlueBlock(blocks).end; ++k) elements[k].exists = false;

    // Two staggered rows of discs.
    const int count = ParticlesAndWalls(blocks).size();
    for (int k = 0; k < kStartDiscs; ++k) {
        const double x = kStartLeftX + kStartSpacing * k;
        const double y = k % 2 == 0 ? 0 : kStartLowerRowY;
        InitElement(elements, k, count, true, kDiscRadius, x, y, 0, 0, 0, 0);
    }

    PlaceBoxWalls(elements, pe_n, wa_n);
}

int TakeSpawnId() {
    const int id = particleID;
    // Two's complement wrap, as a 32-bit counter: INT_MAX + 1 is INT_MIN,
    // with no signed overflow.
    particleID = static_cast<int>(static_cast<unsigned>(particleID) + 1u);
    return id;
}

void AddParticle(Element* elements, int type, int pe_n, int wa_n) {
    DropParticle(elements, type, kDiscRadius, pe_n, wa_n);
}

void DropParticle(Element* elements, int type, double r, int pe_n, int wa_n) {
    KORNBEL_ASSERT(pe_n >= 0 && wa_n >= 0 && r > 0);
    const BlockSizes blocks{pe_n, wa_n, 0, 0};
    const BlockRange particles = ParticleBlock(blocks);
    const int i = FirstFree(elements, particles);
    if (i == particles.end) return;  // particle block full: skip this drop

    InitElement(elements, i, ParticlesAndWalls(blocks).size(), true, r, kSpawnX, kSpawnY, 0, 0, 0,
                kSpawnOmega);
    elements[i].type = type;
    elements[i].cluster_id = TakeSpawnId();
}

}  // namespace Kornbel
