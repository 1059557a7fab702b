#include "blocks.h"
#include "constants.h"
#include "exact_maths.h"
#include "kornbel.h"
#include "kornbel_assert.h"

namespace Kornbel {

namespace {

// Direction from the centre of i toward the centre of j, in (-pi/2, 3pi/2].
double BondAngle(double nx, double ny) {
    if (nx != 0) {
        const double beta = Atan(ny / nx);
        return nx < 0 ? beta + kPi : beta;
    }
    return ny > 0 ? kPi / 2 : 3 * kPi / 2;
}

}  // namespace

void TryBond(Element* elements, int pe_n, int wa_n, int glue_n, int bomb_n, int i, int j, double nx,
             double ny) {
    KORNBEL_ASSERT(0 <= i && i < j && j < pe_n);
    KORNBEL_ASSERT(wa_n >= 0 && glue_n >= 0 && bomb_n >= 0);
    const double beta = BondAngle(nx, ny);
    const int size = elements[i].cluster_size + elements[j].cluster_size;
    const BlockSizes blocks{pe_n, wa_n, glue_n, bomb_n};

    if (size >= kBurstClusterSize) {
        // A cluster too large bursts instead of forming; i's bombs first.
        const BlockRange bombs = BombBlock(blocks);
        BurstCluster(elements, i, bombs.begin, bombs.end);
        BurstCluster(elements, j, bombs.begin, bombs.end);
        return;
    }

    // The bond needs a glue slot; without one the pair stays unbonded, so a
    // bond never exists without the element that carries it.
    const BlockRange glues = GlueBlock(blocks);
    const int g = FirstFree(elements, glues);
    if (g == glues.end) return;

    elements[i].neighbors.push_back(j);
    elements[j].neighbors.push_back(i);
    // The merged cluster takes i's identifier; the spread reaches j through
    // the bond just added.
    RelabelCluster(elements, i, elements[i].cluster_id, size);

    Element& glue = elements[g];
    glue.exists = true;
    glue.glue_a = i;
    glue.glue_angle_a = beta - elements[i].theta;
    glue.glue_b = j;
    glue.glue_angle_b = (kPi + beta) - elements[j].theta;
    // No direction until the time step measures the bond: no pull this step.
    glue.glue_nx = 0;
    glue.glue_ny = 0;
}

void RelabelCluster(Element* elements, int i, int id, int size) {
    KORNBEL_ASSERT(i >= 0);
    Element& e = elements[i];
    e.cluster_id = id;
    e.cluster_size = size;
    for (std::size_t k = 0; k < e.neighbors.size(); ++k) {
        const int n = e.neighbors[k];
        if (elements[n].cluster_id != id || elements[n].cluster_size != size) {
            RelabelCluster(elements, n, id, size);
        }
    }
}

void BurstCluster(Element* elements, int i, int bomb_start, int bomb_end) {
    KORNBEL_ASSERT(0 <= i && i < bomb_start && bomb_start <= bomb_end);
    Element& e = elements[i];
    // A particle: glue slots, below bomb_start too, have no history rows.
    KORNBEL_ASSERT(e.spring_n != nullptr);
    e.exists = false;
    for (std::size_t k = 0; k < e.neighbors.size(); ++k) {
        const int n = e.neighbors[k];
        KORNBEL_ASSERT(0 <= n && n < bomb_start);
        if (elements[n].exists) BurstCluster(elements, n, bomb_start, bomb_end);
    }
    e.neighbors.clear();

    // A full bomb block means the particle still vanishes, only without a
    // blast.
    PlaceBlast(elements, {bomb_start, bomb_end}, e.x, e.y, e.r);
}

}  // namespace Kornbel
