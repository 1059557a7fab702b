// A settled Kornbel scene rebuilt in Box2D: the same discs, box, gravity and
// time step, with sleeping switched off so every disc is simulated each step.
// Box2D's continuous collision (time of impact against the walls) is on by
// default; Kornbel has none, so it can be switched off for a like-for-like step.
#pragma once

#include <box2d/box2d.h>

#include "core/element_store.h"
#include "scenes.h"

namespace KornbelBench {

class Box2DScene {
public:
    // Places a circle at every disc of `scene` and a distance joint at every
    // glue bond, and lets Box2D settle them in its own way.
    Box2DScene(const Kornbel::ElementStore& scene, const Box& box, bool continuous_collision);

    void Step();
    int TouchingContacts();

private:
    void Settle();

    b2World world_;
};

}  // namespace KornbelBench
