// Kornbel simulation core: one array of plain records and the free routines
// that build, advance and break up the scene held in it. No state lives here
// apart from the spawn counter of AddParticle; callers own all storage.
#pragma once

#include <vector>

// Fast-math lets the compiler reorder, fuse and drop operations and assume
// that no value is NaN or infinite: results would change bit by bit and the
// guards against non-finite values would vanish.
#if defined(__FAST_MATH__) || defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "Kornbel's core must not be built with -ffast-math (or -ffinite-math-only)"
#endif

namespace Kornbel {

// One slot of the element array. What a slot is (particle, wall, glue bond or
// bomb) follows from the block its index lies in, not from a tag.
struct Element {
    bool exists = false;
    bool movable = false;
    double r = 0, m = 0, inertia = 0;
    double x = 0, y = 0, theta = 0;
    double vx = 0, vy = 0, omega = 0;
    double ax = 0, ay = 0, alpha = 0;
    double dx = 0, dy = 0, dtheta = 0;
    double fx = 0, fy = 0, torque = 0;
    // Contact history, storage owned elsewhere: a row of one entry per
    // particle and wall slot each, the tangential row right after the normal.
    double* spring_n = nullptr;
    double* spring_t = nullptr;
    int type = 0, cluster_size = 0, cluster_id = 0;
    std::vector<int> neighbors;
    int glue_a = 0, glue_b = 0;
    double glue_angle_a = 0, glue_angle_b = 0, glue_nx = 0, glue_ny = 0;
    int life = 0;
};

// Fills particle or wall slot `index` from scratch and zeroes `count` entries
// of its two history arrays. index in [0, pe_n + wa_n) (a slot with history
// rows), count in [0, pe_n + wa_n].
void InitElement(Element* elements, int index, int count, bool movable, double r, double x,
                 double y, double theta, double vx, double vy, double omega);

// Builds the starting scene: ten particles and the four walls of the box.
// pe_n >= kStartDiscs, wa_n >= kBoxWallCount, glue_n >= 0; the array holds at
// least pe_n + wa_n + glue_n slots. The bomb block is left alone.
void Config(int pe_n, int wa_n, int glue_n, Element* elements);

// Fills the first four wall slots with the walls of the box; pe_n >= 0,
// wa_n >= kBoxWallCount.
void PlaceBoxWalls(Element* elements, int pe_n, int wa_n);

// Drops a particle of `type` at the top of the box into the lowest free
// particle slot of [0, pe_n); does nothing when the particle block is full.
// pe_n, wa_n >= 0; any type is stored as given.
void AddParticle(Element* elements, int type, int pe_n, int wa_n);
// The same drop with a disc of radius r > 0, its mass and inertia from it.
void DropParticle(Element* elements, int type, double r, int pe_n, int wa_n);

// The spawn counter: the cluster id AddParticle gives the next dropped
// particle. 10 at start, one more per drop, never reset by Config; after
// INT_MAX comes INT_MIN. One per process, like the counter of the routine it
// serves; set only to resume a saved state.
int NextSpawnId();
void SetNextSpawnId(int id);
// Returns the spawn counter and advances it: a cluster id no particle in use
// carries.
int TakeSpawnId();

// Spring-dashpot-friction force of the touching pair (i, j), normal from i to
// j. i in [0, pe_n); j in (i, pe_n + wa_n): a later particle or a wall.
void CalcPairForce(Element* elements, int pe_n, int i, int j, double nx, double ny);

// Bond rule for touching particles i < j of one type and different clusters:
// bonds them, or bursts both clusters when they would hold four or more.
// 0 <= i < j < pe_n; a glue element goes into [pe_n + wa_n, + glue_n), bombs
// into the bomb block after it.
void TryBond(Element* elements, int pe_n, int wa_n, int glue_n, int bomb_n, int i, int j, double nx,
             double ny);

// Gives particle i and every particle bonded to it the cluster id and size.
// i in [0, pe_n), as is every index in the neighbour lists it reaches.
void RelabelCluster(Element* elements, int i, int id, int size);

// Removes particle i and its whole cluster, leaving a bomb in the first free
// slot of [bomb_start, bomb_end) for each removed particle while one is free.
// i in [0, pe_n) <= bomb_start <= bomb_end <= the array's size.
void BurstCluster(Element* elements, int i, int bomb_start, int bomb_end);

// Gathers every force of one step: contacts, walls, bonds, bombs and gravity.
// Block sizes >= 0; the array holds pe_n + wa_n + glue_n + bomb_n slots, and
// every glue element in use names particles of [0, pe_n).
void CalcContacts(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements);

// Advances the whole array by one time step of dt; writes param[1]. The
// same ranges as CalcContacts; param holds at least 2 doubles.
void CalcStep(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements, double dt,
              double* param);

}  // namespace Kornbel
