#include "element_store.h"

#include <algorithm>
#include <cstddef>

namespace Kornbel {

ElementStore::ElementStore(int pe_n, int wa_n, int glue_n, int bomb_n)
    : pe_n_(pe_n),
      wa_n_(wa_n),
      glue_n_(glue_n),
      bomb_n_(bomb_n),
      elements_(static_cast<std::size_t>(pe_n + wa_n + glue_n + bomb_n)) {
    // Each particle and wall slot has two rows (normal, tangential) of one
    // entry per possible partner; glue and bomb slots have none.
    const auto slots = static_cast<std::size_t>(pe_n + wa_n);
    history_.assign(2 * slots * slots, 0.0);
    for (std::size_t k = 0; k < slots; ++k) {
        elements_[k].spring_n = history_.data() + (2 * k) * slots;
        elements_[k].spring_t = history_.data() + (2 * k + 1) * slots;
    }
}

void ElementStore::ClearHistory() { std::fill(history_.begin(), history_.end(), 0.0); }

}  // namespace Kornbel
