#include "contact_law.h"

#include "constants.h"
#include "kornbel.h"

namespace Kornbel {

void CalcPairForce(Element* elements, int pe_n, int i, int j, double nx, double ny) {
    ApplyPairForce(elements[i], elements[j], j, j < pe_n ? kParticleContact : kWallContact, nx, ny);
}

}  // namespace Kornbel
