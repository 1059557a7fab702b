// A small scene for core tests: an element store with chosen block sizes and
// helpers that place particles, walls, bonds and bombs directly.
#pragma once

#include <gtest/gtest.h>

#include "core/blocks.h"
#include "core/element_store.h"
#include "core/kornbel.h"

namespace Kornbel::testing {

class CoreScene {
public:
    explicit CoreScene(int pe_n = 20, int wa_n = 4, int glue_n = 10, int bomb_n = 10)
        : store(pe_n, wa_n, glue_n, bomb_n), e(store.elements()) {}

    // A particle of radius 3 at rest, a cluster of one with its own id.
    Element& Particle(int i, double x, double y, int type = 0) {
        InitElement(e, i, History(), true, 3, x, y, 0, 0, 0, 0);
        e[i].type = type;
        e[i].cluster_id = 1000 + i;
        return e[i];
    }

    // A wall line through (x, y) at angle theta, in wall slot w.
    Element& Wall(int w, double x, double y, double theta) {
        InitElement(e, WallSlot(w), History(), false, 0.01, x, y, theta, 0, 0, 0);
        return e[WallSlot(w)];
    }
    // Index of wall slot w in the element array.
    int WallSlot(int w) const { return store.wall_start() + w; }

    Element& Bomb(int k, double x, double y, double r = 6, int life = 100) {
        Element& b = e[store.bomb_start() + k];
        b.exists = true;
        b.x = x;
        b.y = y;
        b.r = r;
        b.life = life;
        return b;
    }

    void Step(double dt = kTimeStep) {
        CalcStep(store.pe_n(), store.wa_n(), store.glue_n(), store.bomb_n(), e, dt, param);
    }
    void Contacts() { CalcContacts(store.pe_n(), store.wa_n(), store.glue_n(), store.bomb_n(), e); }
    void Bond(int i, int j, double nx, double ny) {
        TryBond(e, store.pe_n(), store.wa_n(), store.glue_n(), store.bomb_n(), i, j, nx, ny);
    }

    int History() const { return ParticlesAndWalls(store.blocks()).size(); }
    Element& Glue(int k) { return e[store.glue_start() + k]; }
    Element& BombSlot(int k) { return e[store.bomb_start() + k]; }

    int Particles() const { return CountInUse(e, ParticleBlock(store.blocks())); }
    int Glues() const { return CountInUse(e, GlueBlock(store.blocks())); }
    int Bombs() const { return CountInUse(e, BombBlock(store.blocks())); }

    ElementStore store;
    Element* e;
    double param[10] = {};
};

}  // namespace Kornbel::testing
