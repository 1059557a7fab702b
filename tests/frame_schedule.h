// The window's frame schedule without the window: a drop on every 80th tick
// of type (tick / 80) mod 6, then ten steps of 0.005 s. Lets tests, the soak
// and the benchmarks run the same frames the window makes. Stress runs may
// drop more often, or cycle through fewer kinds to provoke more bursts.
#pragma once

#include <array>

#include "element_store.h"

namespace Kornbel::testing {

class FrameSchedule {
public:
    static constexpr double kDt = 0.005;
    static constexpr int kStepsPerFrame = 10;
    static constexpr int kDropInterval = 80;
    static constexpr int kKinds = 6;

    explicit FrameSchedule(ElementStore& store, int drop_interval = kDropInterval,
                           int kinds = kKinds)
        : store_(store), drop_interval_(drop_interval), kinds_(kinds) {}

    // One frame; `each_step` runs after every time step.
    template <typename AfterStep>
    void Frame(AfterStep&& each_step) {
        ++tick_count_;
        if (tick_count_ % drop_interval_ == 0) {
            AddParticle(store_.elements(), (tick_count_ / drop_interval_) % kinds_, store_.pe_n(),
                        store_.wa_n());
        }
        for (int s = 0; s < kStepsPerFrame; ++s) {
            CalcStep(store_.pe_n(), store_.wa_n(), store_.glue_n(), store_.bomb_n(),
                     store_.elements(), kDt, param_.data());
            each_step();
        }
    }
    void Frame() {
        Frame([] {});
    }

    // RESET as the window does it: fresh history, the starting scene again.
    // The tick count carries on.
    void Reset() {
        store_.ClearHistory();
        Config(store_.pe_n(), store_.wa_n(), store_.glue_n(), store_.elements());
    }

    int tick_count() const { return tick_count_; }
    const std::array<double, 10>& param() const { return param_; }

private:
    ElementStore& store_;
    int drop_interval_;
    int kinds_;
    int tick_count_ = 0;
    std::array<double, 10> param_{};
};

}  // namespace Kornbel::testing
