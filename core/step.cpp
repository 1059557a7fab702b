#include "element_store.h"
#include "glue.h"
#include "kornbel.h"
#include "step_phases.h"

namespace Kornbel {

void CalcStep(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements, double dt,
              double* param) {
    ClearForces(pe_n, wa_n, elements);
    CalcContactForces(pe_n, wa_n, glue_n, bomb_n, elements);
    AddGravityAndIntegrate(pe_n, wa_n, elements, dt, param);
    MeasureGlue(pe_n, wa_n, glue_n, elements);
    CountDownBombs(pe_n, wa_n, glue_n, bomb_n, elements);
}

void CalcStep(ElementStore& store, double dt, double* param) {
    const int pe_n = store.pe_n(), wa_n = store.wa_n();
    const int glue_n = store.glue_n(), bomb_n = store.bomb_n();
    Element* elements = store.elements();
    ClearForces(pe_n, wa_n, elements);
    CalcContactForces(store);
    AddGravityAndIntegrate(pe_n, wa_n, elements, dt, param);
    MeasureGlue(pe_n, wa_n, glue_n, elements, store.anchor_turns());
    CountDownBombs(pe_n, wa_n, glue_n, bomb_n, elements);
}

}  // namespace Kornbel
