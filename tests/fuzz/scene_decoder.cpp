#include "scene_decoder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/constants.h"
#include "core/kornbel.h"

namespace Kornbel::fuzz {

namespace {

// The window's sizes, small blocks whose ends a scene easily reaches, and a
// spare wall slot that stays free.
constexpr BlockSizes kLayouts[] = {
    kWindowBlocks, {12, 4, 4, 4}, {10, 4, 1, 1}, {40, 4, 12, 12}, {16, 5, 4, 4},
};

// Centres reach a little beyond the wall lines.
constexpr double kMaxX = kBoxHalfWidth + 3;
constexpr double kMaxY = kBoxHalfHeight + 3;
constexpr double kMaxVelocity = 35;  // per axis, so |v| stays within 50
constexpr double kMaxOmega = 20;

// First free slot of [begin, end) at or after `start`, wrapping; -1 when full.
int FreeSlot(const ElementStore& store, int start, int begin, int end) {
    for (int k = 0; k < end - begin; ++k) {
        const int slot = begin + (start - begin + k) % (end - begin);
        if (!store.elements()[slot].exists) return slot;
    }
    return -1;
}

class SceneBuilder {
public:
    SceneBuilder(ByteReader& bytes, ElementStore& store)
        : bytes_(bytes), store_(store), e_(store.elements()) {}

    void AddParticles() {
        const int wanted = bytes_.Below(store_.pe_n() + 1);
        while (static_cast<int>(placed_.size()) < wanted && !bytes_.exhausted()) {
            const int slot = FreeSlot(store_, bytes_.Below(store_.pe_n()), 0, store_.pe_n());
            AddParticle(slot);
        }
    }

    // Consecutive placed particles form chains of one to three, each chain a
    // cluster of one type with a unique negative id (spawned ids are positive).
    void BondChains() {
        for (std::size_t first = 0; first < placed_.size();) {
            const std::size_t wanted = 1 + static_cast<std::size_t>(bytes_.Below(3));
            std::vector<int> chain{placed_[first]};
            while (chain.size() < std::min(wanted, placed_.size() - first)) {
                const int next = placed_[first + chain.size()];
                if (!Bond(chain.back(), next)) break;
                chain.push_back(next);
            }
            for (int member : chain) {
                e_[member].cluster_id = -1 - chain.front();
                e_[member].cluster_size = static_cast<int>(chain.size());
            }
            first += chain.size();
        }
    }

    void AddBombs() {
        const int wanted = bytes_.Below(store_.bomb_n() + 1);
        for (int count = 0; count < wanted && !bytes_.exhausted(); ++count) {
            const int slot = FreeSlot(store_, store_.bomb_start() + bytes_.Below(store_.bomb_n()),
                                      store_.bomb_start(), store_.size());
            Element& bomb = e_[slot];
            bomb.exists = true;
            if (bytes_.Below(4) == 0 && !placed_.empty()) {
                const Element& centre = e_[placed_[bytes_.Below(static_cast<int>(placed_.size()))]];
                bomb.x = centre.x;
                bomb.y = centre.y;
            } else {
                bomb.x = bytes_.Between(-kMaxX, kMaxX);
                bomb.y = bytes_.Between(-kMaxY, kMaxY);
            }
            bomb.r = bytes_.Below(4) == 0 ? bytes_.Between(0, 4 * kDiscRadius)
                                          : kBlastRadiusFactor * kDiscRadius;
            bomb.life = bytes_.Below(kBombLife + 1);
        }
    }

private:
    void AddParticle(int slot) {
        double x = 0;
        double y = 0;
        PlaceCentre(x, y);
        const double theta = bytes_.Between(0, kTwoPi);
        const double vx = bytes_.Between(-kMaxVelocity, kMaxVelocity);
        const double vy = bytes_.Between(-kMaxVelocity, kMaxVelocity);
        const double omega = bytes_.Between(-kMaxOmega, kMaxOmega);
        const bool movable = bytes_.Below(16) != 15;
        InitElement(e_, slot, store_.pe_n() + store_.wa_n(), movable, kDiscRadius, x, y, theta, vx,
                    vy, omega);
        Element& p = e_[slot];
        p.type = bytes_.Below(6);
        // Increments of a particle mid-run: its velocity times the time step.
        p.dx = kTimeStep * vx;
        p.dy = kTimeStep * vy;
        p.dtheta = kTimeStep * omega;
        placed_.push_back(slot);
    }

    // Anywhere, on a quarter-unit grid, on an earlier centre, or exactly one
    // diameter from an earlier centre along an axis (touching is strict: apart).
    void PlaceCentre(double& x, double& y) {
        const int how = bytes_.Below(4);
        if (how >= 2 && !placed_.empty()) {
            const Element& other = e_[placed_[bytes_.Below(static_cast<int>(placed_.size()))]];
            x = other.x;
            y = other.y;
            if (how == 3) {
                constexpr double kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
                const int axis = bytes_.Below(4);
                x += 2 * kDiscRadius * kSteps[axis][0];
                y += 2 * kDiscRadius * kSteps[axis][1];
            }
            return;
        }
        x = bytes_.Between(-kMaxX, kMaxX);
        y = bytes_.Between(-kMaxY, kMaxY);
        if (how == 1) {
            x = std::round(x * 4) / 4;
            y = std::round(y * 4) / 4;
        }
    }

    // Bonds `next` to `last` as the bond rule would have: same type, usually
    // moved beside it, anchors facing each other give or take some turning.
    // False when the glue block is full.
    bool Bond(int last, int next) {
        const int g = FreeSlot(store_, store_.glue_start() + bytes_.Below(store_.glue_n()),
                               store_.glue_start(), store_.bomb_start());
        if (g < 0) return false;
        Element& p = e_[last];
        Element& q = e_[next];
        q.type = p.type;
        if (bytes_.Below(4) != 0) {
            const double distance = bytes_.Between(kDiscRadius, 2.2 * kDiscRadius);
            const double direction = bytes_.Between(0, kTwoPi);
            q.x = p.x + distance * std::cos(direction);
            q.y = p.y + distance * std::sin(direction);
        }
        p.neighbors.push_back(next);
        q.neighbors.push_back(last);

        const Element& a = e_[std::min(last, next)];
        const Element& b = e_[std::max(last, next)];
        const double beta = std::atan2(b.y - a.y, b.x - a.x);
        Element& glue = e_[g];
        glue.exists = true;
        glue.glue_a = std::min(last, next);
        glue.glue_b = std::max(last, next);
        glue.glue_angle_a = beta - a.theta + bytes_.Between(-0.3, 0.3);
        glue.glue_angle_b = kPi + beta - b.theta + bytes_.Between(-0.3, 0.3);
        Measure(glue, a, b);
        // A bond made in the last pass has no direction yet.
        if (bytes_.Below(8) == 0) {
            glue.glue_nx = 0;
            glue.glue_ny = 0;
        }
        return true;
    }

    // Length and direction between the anchors, as the time step leaves them.
    static void Measure(Element& glue, const Element& a, const Element& b) {
        const double ax = a.x + kAnchorFactor * a.r * std::cos(a.theta + glue.glue_angle_a);
        const double ay = a.y + kAnchorFactor * a.r * std::sin(a.theta + glue.glue_angle_a);
        const double bx = b.x + kAnchorFactor * b.r * std::cos(b.theta + glue.glue_angle_b);
        const double by = b.y + kAnchorFactor * b.r * std::sin(b.theta + glue.glue_angle_b);
        glue.r = std::hypot(bx - ax, by - ay);
        glue.glue_nx = glue.r != 0 ? (bx - ax) / glue.r : 0;
        glue.glue_ny = glue.r != 0 ? (by - ay) / glue.r : 0;
    }

    ByteReader& bytes_;
    ElementStore& store_;
    Element* e_;
    std::vector<int> placed_;  // particle slots in the order they were filled
};

}  // namespace

std::unique_ptr<ElementStore> DecodeScene(ByteReader& bytes) {
    const BlockSizes& layout = kLayouts[bytes.Below(static_cast<int>(std::size(kLayouts)))];
    auto store = std::make_unique<ElementStore>(layout);
    PlaceBoxWalls(store->elements(), store->pe_n(), store->wa_n());
    SceneBuilder builder(bytes, *store);
    builder.AddParticles();
    builder.BondChains();
    builder.AddBombs();
    return store;
}

}  // namespace Kornbel::fuzz
