#include "glue_index.h"

namespace Kornbel {

void GlueIndex::Build(const Element* elements, int pe_n, int wa_n, int glue_n) {
    const int glue_start = pe_n + wa_n;
    auto for_each_end = [&](auto&& visit) {
        for (int g = glue_start; g < glue_start + glue_n; ++g) {
            const Element& glue = elements[g];
            if (!glue.exists) continue;
            if (glue.glue_a >= 0 && glue.glue_a < pe_n) visit(glue.glue_a, g);
            if (glue.glue_b >= 0 && glue.glue_b < pe_n && glue.glue_b != glue.glue_a) {
                visit(glue.glue_b, g);
            }
        }
    };
    auto at = [](std::vector<int>& v, int k) -> int& { return v[static_cast<std::size_t>(k)]; };

    // Counting sort by particle; visiting slots in order keeps each list increasing.
    first_.assign(static_cast<std::size_t>(pe_n) + 1, 0);
    for_each_end([&](int particle, int) { ++at(first_, particle + 1); });
    for (int i = 0; i < pe_n; ++i) at(first_, i + 1) += at(first_, i);
    items_.resize(static_cast<std::size_t>(first_.back()));
    fill_.assign(first_.begin(), first_.end() - 1);
    for_each_end([&](int particle, int g) { at(items_, at(fill_, particle)++) = g; });
}

}  // namespace Kornbel
