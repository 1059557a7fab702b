// A plain transcription of the contact pass and the time step, kept as the
// oracle that the core's faster pass must match bit for bit.
#pragma once

#include "core/kornbel.h"

namespace Kornbel::testing {

void ReferenceCalcContacts(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements);
void ReferenceCalcStep(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements, double dt,
                       double* param);

}  // namespace Kornbel::testing
