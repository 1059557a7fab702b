/*
 * Runs one time step from shared phases around the plain contact pass: forces cleared, contacts
 * added, then integration, glue measuring and bomb countdown.
 */
#include "core/glue.h"
#include "core/step_phases.h"
#include "reference_core.h"

namespace Kornbel::testing {

void ReferenceCalcStep(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements, double dt,
                       double* param) {
    ClearForces(pe_n, wa_n, elements);
    ReferenceCalcContacts(pe_n, wa_n, glue_n, bomb_n, elements);
    Integrate(pe_n, wa_n, elements, dt, param);
    MeasureGlue(pe_n, wa_n, glue_n, elements);
    CountDownBombs(pe_n, wa_n, glue_n, bomb_n, elements);
}

}  // namespace Kornbel::testing
