#include "number_text.h"

namespace Kornbel {

QString NumberText(double value) {
    // 'g' drops trailing zeros and a bare decimal point; QString::number
    // ignores the locale.
    return QString::number(value, 'g', 15);
}

}  // namespace Kornbel
