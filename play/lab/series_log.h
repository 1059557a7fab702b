// The scene's figures over the last minute of simulated time, one sample a
// frame: what the time series export writes out.
#pragma once

#include <cstdint>
#include <deque>

#include "core/element_store.h"
#include "play/lab/scene_energy.h"
#include "play/time/time.h"

namespace Kornbel {

struct SeriesSample {
    std::int64_t tick = 0;  // the frame count after the sampled frame
    double time = 0;        // simulated time, s
    int discs = 0;
    int contacts = 0;           // disc-disc and disc-wall pairs touching
    double coordination = 0;    // contacts per disc (a disc-disc contact counts for both)
    double largest_normal = 0;  // the largest normal spring force, force; 0 with none
    SceneEnergy energy;
    // What the scene's steps and the hand took out and put in since the
    // ledger began (the last reset or opened file); zero without one.
    EnergyLedger ledger;
    // The energy now, with what was taken out added back and what was put in
    // taken away: the energy the ledger began with, as far as it closes.
    double Balance() const { return energy.Total() + ledger.TakenOut() - ledger.PutIn(); }
};

SeriesSample SampleScene(const ElementStore& store, const FrameSchedule& schedule);

class SeriesLog {
public:
    // Simulated time a log keeps, s.
    static constexpr double kSpan = 60;

    // A sample of the scene after a frame; samples older than kSpan before
    // it go.
    void Record(const ElementStore& store, const FrameSchedule& schedule);
    // Going back: the samples after frame `tick` go.
    void DropAfter(std::int64_t tick);
    void Clear() { samples_.clear(); }

    const std::deque<SeriesSample>& samples() const { return samples_; }

private:
    std::deque<SeriesSample> samples_;
};

}  // namespace Kornbel
