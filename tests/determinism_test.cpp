// Pins the bits of a fixed run: any change to an evaluation order, constant or
// comparison in the core shows up here as a different hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "frame_schedule.h"

namespace Kornbel::testing {
namespace {

// FNV-1a over the raw bytes of every value the simulation carries.
class StateHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t k = 0; k < size; ++k) hash_ = (hash_ ^ bytes[k]) * 1099511628211ULL;
    }
    template <typename T>
    void Add(T value) {
        Add(&value, sizeof value);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

std::uint64_t HashStore(const ElementStore& store) {
    StateHash h;
    const int slots = store.pe_n() + store.wa_n();
    for (int i = 0; i < store.size(); ++i) {
        const Element& e = store.elements()[i];
        h.Add(e.exists);
        if (!e.exists) continue;
        for (double v : {e.r,       e.m,      e.inertia,      e.x,
                         e.y,       e.theta,  e.vx,           e.vy,
                         e.omega,   e.ax,     e.ay,           e.alpha,
                         e.dx,      e.dy,     e.dtheta,       e.fx,
                         e.fy,      e.torque, e.glue_angle_a, e.glue_angle_b,
                         e.glue_nx, e.glue_ny}) {
            h.Add(v);
        }
        for (int v : {e.type, e.cluster_size, e.glue_a, e.glue_b, e.life}) h.Add(v);
        for (int n : e.neighbors) h.Add(n);
        if (i < slots) {
            h.Add(e.spring_n, sizeof(double) * static_cast<std::size_t>(slots));
            h.Add(e.spring_t, sizeof(double) * static_cast<std::size_t>(slots));
        }
    }
    return h.value();
}

// The window's schedule for 3000 frames with two resets; cluster ids are left
// out of the hash since the spawn counter is shared by the whole process.
std::uint64_t HashOfFixedRun() {
    ElementStore store(200, 4, 100, 100);
    FrameSchedule schedule(store);
    schedule.Reset();
    StateHash h;
    for (int f = 1; f <= 3000; ++f) {
        schedule.Frame();
        if (f % 100 == 0) h.Add(HashStore(store));
        if (f % 1200 == 0) schedule.Reset();
    }
    h.Add(schedule.param()[1]);
    return h.value();
}

TEST(Determinism, FixedRunMatchesGoldenHash) {
    const std::uint64_t first = HashOfFixedRun();
    EXPECT_EQ(first, HashOfFixedRun());
    EXPECT_EQ(first, 0x9ae58a5aa4b4e540ULL) << std::hex << "got 0x" << first;
}

}  // namespace
}  // namespace Kornbel::testing
