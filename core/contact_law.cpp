#include "contact_law.h"

#include "constants.h"
#include "kornbel.h"
#include "kornbel_assert.h"
#include "physics.h"

namespace Kornbel {

void CalcPairForce(Element* elements, int pe_n, int i, int j, double nx, double ny) {
    // The pair's history is entry j of i's rows, which hold one entry per
    // particle and wall slot: those alone have rows of their own.
    KORNBEL_ASSERT(0 <= i && i < pe_n && i < j);
    KORNBEL_ASSERT(elements[i].spring_n != nullptr && elements[j].spring_n != nullptr);
    ApplyPairForce(elements[i], elements[j], j, kSpecifiedPhysics.ContactWith(j, pe_n), nx, ny);
}

}  // namespace Kornbel
