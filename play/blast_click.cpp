/*
 * Scans the bomb block from its start for the first slot not in use and fills it as a blast
 * centred at the point.
 */
#include "blast_click.h"

namespace Kornbel {

bool SetOffBlast(ElementStore& store, WorldPoint point) {
    if (!InsideBox(point)) return false;
    Element* elements = store.elements();
    const int end = store.bomb_start() + store.bomb_n();
    int b = store.bomb_start();
    while (b < end && elements[b].exists) ++b;
    if (b == end) return false;

    Element& bomb = elements[b];
    bomb.exists = true;
    bomb.x = point.x;
    bomb.y = point.y;
    bomb.r = kBlastRadiusFactor * kDiscRadius;
    bomb.life = kBombLife;
    return true;
}

}  // namespace Kornbel
