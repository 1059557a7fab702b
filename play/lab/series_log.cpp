/*
 * Takes one sample of the scene per frame and keeps a window of kSpan simulated seconds of them.
 * DropAfter trims the newest samples when the frames go back.
 */
#include "play/lab/series_log.h"

#include <algorithm>

#include "play/lab/scene_contacts.h"
#include "play/time/time.h"

namespace Kornbel {

SeriesSample SampleScene(const ElementStore& store, const FrameSchedule& schedule) {
    const std::vector<SceneContact> contacts = ListContacts(store);
    SeriesSample sample;
    sample.tick = schedule.tickCount();
    sample.time = schedule.SimulatedTime();
    sample.discs = CountDiscs(store);
    sample.contacts = static_cast<int>(contacts.size());
    int ends_on_discs = 0;
    for (const SceneContact& c : contacts) {
        // Two disc-disc contacts and one wall contact give 5 ends; with 4 discs the coordination
        // is 1.25.
        ends_on_discs += c.j < store.pe_n() ? 2 : 1;
        sample.largest_normal = std::max(sample.largest_normal, c.normal);
    }
    // With no discs, the coordination stays 0.
    if (sample.discs > 0) sample.coordination = static_cast<double>(ends_on_discs) / sample.discs;
    sample.energy = MeasureEnergy(store, contacts);
    // Without a ledger, the sample keeps a default EnergyLedger.
    if (const EnergyLedger* ledger = store.ledger()) sample.ledger = *ledger;
    return sample;
}

void SeriesLog::Record(const ElementStore& store, const FrameSchedule& schedule) {
    samples_.push_back(SampleScene(store, schedule));
    // The new sample is never older than this limit, so the loop below cannot empty the deque.
    const double oldest = samples_.back().time - kSpan;
    while (samples_.front().time < oldest) samples_.pop_front();
}

void SeriesLog::DropAfter(std::int64_t tick) {
    while (!samples_.empty() && samples_.back().tick > tick) samples_.pop_back();
}

}  // namespace Kornbel
