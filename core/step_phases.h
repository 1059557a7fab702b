// The phases of one time step: ClearForces, CalcContacts, Integrate,
// MeasureGlue (glue.h), CountDownBombs. CalcStep runs CalcContactForces and
// AddGravityAndIntegrate in place of CalcContacts and Integrate, which adds
// gravity, the last force of CalcContacts, in the same loop as the motion.
#pragma once

#include "element_store.h"
#include "energy_ledger.h"
#include "kornbel.h"

namespace Kornbel {

// Zeroes the force and moment accumulators of the particle and wall blocks.
void ClearForces(int pe_n, int wa_n, Element* elements);

// Every force of CalcContacts but gravity (contacts.cpp).
void CalcContactForces(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements);
// With a tally, it also counts what the forces take out and put in.
void CalcContactForces(ElementStore& store, LedgerTally* tally);
// The same for a store whose walls have shapes or move (shaped_walls.cpp).
void CalcShapedContactForces(ElementStore& store, LedgerTally* tally);

// Semi-implicit Euler for every movable element in use; sets param[1] to 0
// when any element moves.
void Integrate(int pe_n, int wa_n, Element* elements, double dt, double* param);

// The same, adding gravity (length / s^2, along -y) to the force on each
// such element first.
void AddGravityAndIntegrate(int pe_n, int wa_n, Element* elements, double dt, double* param,
                            double gravity);
// The same where the walls have shapes: a disc is held only by the segment
// of a wall, not its whole line, and looks at the walls `pairs` lists for it
// when it moved little (the Verlet list of the step's contact pass).
void AddGravityAndIntegrate(int pe_n, int wa_n, Element* elements, double dt, double* param,
                            double gravity, const WallShapes& shapes, const VerletList& pairs);

// Counts every bomb down by one step and removes it once its life runs out.
void CountDownBombs(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements);

}  // namespace Kornbel
