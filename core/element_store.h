// Owner of one simulation's storage: the element array of all four blocks,
// the contact history of the particle and wall slots, and the Verlet list of
// the particle pairs its steps visit. Every particle and wall record's
// spring_n / spring_t points into one zero-filled block held here.
//
// Take a disc out with RemoveDisc (blocks.h), not by clearing its `exists`:
// that also frees its bonds, which would otherwise hold on to the slot.
#pragma once

#include <optional>
#include <vector>

#include "anchor_turns.h"
#include "blocks.h"
#include "constants.h"
#include "energy_ledger.h"
#include "kornbel.h"
#include "physics.h"
#include "verlet_list.h"
#include "wall_shapes.h"

namespace Kornbel {

class ElementStore {
public:
    // Throws std::invalid_argument, naming the fault, for sizes no scene can
    // use: a negative size, fewer than kStartDiscs particle slots or
    // kBoxWallCount wall slots (the starting scene needs them), more slots
    // than an int counts, or a history block of more than kMaxHistoryEntries.
    ElementStore(int pe_n, int wa_n, int glue_n, int bomb_n);
    explicit ElementStore(const BlockSizes& blocks)
        : ElementStore(blocks.pe_n, blocks.wa_n, blocks.glue_n, blocks.bomb_n) {}

    // Records hold pointers into this object's history block.
    ElementStore(const ElementStore&) = delete;
    ElementStore& operator=(const ElementStore&) = delete;

    Element* elements() { return elements_.data(); }
    const Element* elements() const { return elements_.data(); }
    int size() const { return static_cast<int>(elements_.size()); }

    const BlockSizes& blocks() const { return blocks_; }
    int pe_n() const { return blocks_.pe_n; }
    int wa_n() const { return blocks_.wa_n; }
    int glue_n() const { return blocks_.glue_n; }
    int bomb_n() const { return blocks_.bomb_n; }

    int wall_start() const { return WallBlock(blocks_).begin; }
    int glue_start() const { return GlueBlock(blocks_).begin; }
    int bomb_start() const { return BombBlock(blocks_).begin; }

    // Zeroes the contact history of every particle and wall slot.
    void ClearHistory();

    // Checks with KORNBEL_ASSERT what holds between time steps: the blocks
    // fill the array; every particle and wall record's history rows are its
    // own rows of this store's history block, and no glue or bomb record has
    // any; a particle in use is bonded only to other particles in use, both
    // ways, and shares its cluster's id and size, the number of particles
    // its bonds link; each bond is carried by one glue element in use, and
    // each glue element in use names a bond; a bomb in use has a life in
    // [0, kBombLife]. Does nothing where checks are compiled out.
    void Validate() const;

    // Call after writing non-zero contact history of particle pairs by hand,
    // other than through the core's routines: the store's steps otherwise
    // look for history only at the pairs they listed themselves.
    void NoteHistoryWritten() { verlet_list_.Forget(); }

    // The ledger of what the store's steps take out of its discs' energy and
    // put in (energy_ledger.h), from zero; none is kept unless asked for, and
    // a step without one does no more than before.
    void StartLedger() { ledger_.emplace(); }
    void StopLedger() { ledger_.reset(); }
    EnergyLedger* ledger() { return ledger_ ? &*ledger_ : nullptr; }
    const EnergyLedger* ledger() const { return ledger_ ? &*ledger_ : nullptr; }

    // The physics the store's steps run with, kSpecifiedPhysics unless set;
    // a new set acts from the next step.
    const Physics& physics() const { return physics_; }
    void SetPhysics(const Physics& physics) { physics_ = physics; }

    // The walls' shapes and motions (wall_shapes.h): every wall a whole line
    // at rest, as the box's, unless set. `slot` is a wall slot of the array;
    // the setters throw std::invalid_argument, changing nothing, on the
    // values WallShapes refuses. A moving wall's record is put at its pose
    // now and after each step.
    const WallShapes& wall_shapes() const { return wall_shapes_; }
    void SetWallHalfLength(int slot, double half_length);
    void SetWallMotion(int slot, const WallMotion& motion);
    void ClearWallShapes();
    // Moves the moving walls on by one step of dt.
    void AdvanceWalls(double dt) { wall_shapes_.Advance(elements(), wall_start(), dt); }

    VerletList& verlet_list() { return verlet_list_; }
    const VerletList& verlet_list() const { return verlet_list_; }
    AnchorTurns& anchor_turns() { return anchor_turns_; }

private:
    BlockSizes blocks_;
    std::vector<Element> elements_;
    std::vector<double> history_;
    WallShapes wall_shapes_;
    VerletList verlet_list_;
    AnchorTurns anchor_turns_;
    std::optional<EnergyLedger> ledger_;
    Physics physics_ = kSpecifiedPhysics;
};

// CalcContacts and CalcStep on the store's scene with the store's physics:
// with kSpecifiedPhysics the same results bit for bit as the free routines,
// visiting only the pairs of the store's Verlet list and reusing the bond
// anchors' cosines and sines between the steps' phases. Between
// two calls the caller may change anything in the records (move, add or
// remove particles, change radii, velocities, build a new scene) except
// writing non-zero pair history by hand, which needs NoteHistoryWritten().
void CalcContacts(ElementStore& store);
void CalcStep(ElementStore& store, double dt, double* param);

}  // namespace Kornbel
