#include "play/time/frame_schedule.h"

#include "core/blocks.h"
#include "core/kornbel_assert.h"

namespace Kornbel {

int CountDiscs(const ElementStore& store) {
    return CountInUse(store.elements(), ParticleBlock(store.blocks()));
}

FrameSchedule::FrameSchedule(ElementStore& store) : FrameSchedule(store, ScheduleOptions{}) {}

FrameSchedule::FrameSchedule(ElementStore& store, const ScheduleOptions& options)
    : store_(store),
      drop_interval_(options.drop_interval),
      kinds_(options.kinds),
      tickCount_(options.ticks_done),
      step_(options.steps_done) {}

// The core's steps add no disc and remove discs only by bursting, so counts
// of the discs before and after the drop and after the steps give the report
// (hooks that add or remove discs would count among the bursts).
FrameReport FrameSchedule::Frame(const StepHooks& hooks) {
    FrameReport report;
    ++tickCount_;
    int discs = CountDiscs(store_);
    const Physics& physics = store_.physics();
    const bool full = !(physics.glue && physics.bursts) && discs >= kMostDiscsWithoutBursts;
    if (const std::optional<int> kind = DropAt(tickCount_); kind && !full) {
        const int slot = FirstFree(store_.elements(), ParticleBlock(store_.blocks()));
        DropParticle(store_.elements(), *kind, drop_radius_, store_.pe_n(), store_.wa_n());
        const int after_drop = CountDiscs(store_);
        // A kept ledger counts the energy the new disc arrives with.
        if (EnergyLedger* ledger = store_.ledger(); ledger != nullptr && after_drop > discs) {
            ledger->drops += DiscEnergy(store_.elements()[slot], store_.physics().gravity);
        }
        report.discs_dropped = after_drop - discs;
        discs = after_drop;
    }
    for (int i = 0; i < kStepsPerFrame; ++i) {
        if (hooks.before) hooks.before();
        CalcStep(store_, dt, param_.data());
        ++step_;
        ++report.steps_run;
        if (hooks.after) hooks.after();
    }
    report.discs_burst = discs - CountDiscs(store_);
    return report;
}

void FrameSchedule::Reset() {
    store_.ClearHistory();
    Config(store_.pe_n(), store_.wa_n(), store_.glue_n(), store_.elements());
    step_ = 0;
}

void FrameSchedule::SetParameters(const Parameters& parameters) {
    KORNBEL_ASSERT(ParametersAllowed(parameters));
    store_.SetPhysics(parameters.physics);
    drop_interval_ = parameters.drop_interval;
    kinds_ = parameters.kinds;
    drop_radius_ = parameters.drop_radius;
}

std::optional<int> FrameSchedule::NextDrop() const { return DropAt(tickCount_ + 1); }

std::optional<int> FrameSchedule::DropAt(std::int64_t tick) const {
    if (tick % drop_interval_ != 0) return std::nullopt;
    return static_cast<int>(tick / drop_interval_ % kinds_);
}

}  // namespace Kornbel
