// The phases of one time step around the contact pass. CalcStep runs them in
// this order: ClearForces, CalcContacts, Integrate, MeasureGlue (glue.h),
// CountDownBombs.
#pragma once

#include "kornbel.h"

namespace Kornbel {

// Zeroes the force and moment accumulators of the particle and wall blocks.
void ClearForces(int pe_n, int wa_n, Element* elements);

// Semi-implicit Euler for every movable element in use; sets param[1] to 0
// when any element moves.
void Integrate(int pe_n, int wa_n, Element* elements, double dt, double* param);

// Counts every bomb down by one step and removes it once its life runs out.
void CountDownBombs(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements);

}  // namespace Kornbel
