#include "soak_run.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <vector>

#include "core/blocks.h"
#include "core/element_store.h"
#include "invariants.h"
#include "play/hand/blast_click.h"
#include "play/hand/disc_grab.h"
#include "play/time/frame_schedule.h"

namespace Kornbel::soak {

namespace {

std::vector<bool> AliveParticles(const ElementStore& store) {
    std::vector<bool> alive(static_cast<std::size_t>(store.pe_n()));
    for (std::size_t i = 0; i < alive.size(); ++i) alive[i] = store.elements()[i].exists;
    return alive;
}

// A bomb is counted down once in the step that makes it, so one with life 99
// after a step was placed during that step.
int BombsPlacedThisStep(const ElementStore& store) {
    int count = 0;
    for (int k = store.bomb_start(); k < store.size(); ++k) {
        const Element& bomb = store.elements()[k];
        count += bomb.exists && bomb.life == 99 ? 1 : 0;
    }
    return count;
}

// Watches one run step by step: counts, maxima and the first fault.
class StepWatcher {
public:
    StepWatcher(const ElementStore& store, SoakFigures& figures)
        : store_(store), figures_(figures), alive_(AliveParticles(store)) {}

    // Called before a frame whose tick drops a particle: AddParticle fills
    // the lowest free slot, so that slot is expected alive from now on.
    void ExpectDrop() {
        for (std::size_t i = 0; i < alive_.size(); ++i) {
            if (!alive_[i]) {
                alive_[i] = true;
                ++figures_.drops;
                return;
            }
        }
    }

    void Rescan() { alive_ = AliveParticles(store_); }

    // Returns a fault description, or "" when the step left the store sound.
    std::string AfterStep(long frame) {
        ++figures_.steps;
        if (std::string fault = testing::CheckInvariants(store_); !fault.empty()) return fault;

        const std::vector<bool> now = AliveParticles(store_);
        int vanished = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] && !alive_[i]) return "a particle appeared without a drop";
            vanished += alive_[i] && !now[i] ? 1 : 0;
        }
        alive_ = now;

        const int bombs_in_use = CountInUse(store_.elements(), BombBlock(store_.blocks()));
        const int bombs_placed = BombsPlacedThisStep(store_);
        // Every vanished particle leaves a blast while the bomb block has room.
        if (bombs_placed != vanished && bombs_in_use < store_.bomb_n()) {
            return "particles vanished without leaving one bomb each";
        }
        figures_.particles_burst += vanished;
        figures_.bombs_placed += bombs_placed;

        figures_.max_particles = std::max(
            figures_.max_particles, CountInUse(store_.elements(), ParticleBlock(store_.blocks())));
        figures_.max_glue =
            std::max(figures_.max_glue, CountInUse(store_.elements(), GlueBlock(store_.blocks())));
        figures_.max_bombs = std::max(figures_.max_bombs, bombs_in_use);

        if (!testing::AllParticlesInBox(store_)) {
            ++figures_.steps_outside_box;
            if (figures_.first_frame_outside_box == 0) figures_.first_frame_outside_box = frame;
        }
        return {};
    }

private:
    const ElementStore& store_;
    SoakFigures& figures_;
    std::vector<bool> alive_;
};

}  // namespace

SoakFigures RunSoak(const SoakOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    SoakFigures figures;
    ElementStore store(kWindowBlocks);
    FrameSchedule schedule(store);
    StepWatcher watcher(store, figures);
    HandBlasts blasts;
    DiscGrab grab;
    // Clicks over the lower part of the box, where the pile lies; minstd_rand
    // gives the same sequence everywhere.
    std::minstd_rand clicks(17);
    std::minstd_rand hand(23);
    const auto within = [&hand](double low, double high) {
        return low + (high - low) * static_cast<double>(hand() % 10001) / 10000;
    };

    const long last_frame = options.frames + options.click_frames + options.hand_frames;
    for (long frame = 1; frame <= last_frame && figures.fault.empty(); ++frame) {
        if ((frame - 1) % options.reset_every == 0) {
            schedule.Reset();
            blasts.Clear();
            grab.Forget();
            ++figures.resets;
            watcher.Rescan();
        }
        const bool clicking = frame > options.frames;
        const bool handling = frame > options.frames + options.click_frames;
        if (clicking && frame % 3 == 0) {
            const double x = -20 + 0.01 * static_cast<double>(clicks() % 4001);
            const double y = -45 + 0.01 * static_cast<double>(clicks() % 2501);
            figures.blasts_clicked += blasts.SetOff({x, y}) ? 1 : 0;
        }
        // A throw every 12 frames: a disc taken anywhere, whipped between
        // points in the box and far outside it for 8 frames, let go. The
        // hand is quick: 10 ms of its clock from one frame to the next, so
        // every release comes within a flick.
        if (handling) {
            const double ms = 10.0 * static_cast<double>(frame);
            const long beat = frame % 12;
            if (beat == 0) {
                const int discs = CountInUse(store.elements(), ParticleBlock(store.blocks()));
                int pick = discs > 0 ? static_cast<int>(hand() % static_cast<unsigned>(discs)) : -1;
                for (int i = 0; i < store.pe_n() && pick >= 0; ++i) {
                    const Element& e = store.elements()[i];
                    if (e.exists && pick-- == 0) grab.Grab(store, {e.x, e.y}, ms);
                }
            } else if (beat <= 8) {
                grab.MoveTo(beat % 2 ? WorldPoint{within(-19, 19), within(-44, 40)}
                                     : WorldPoint{within(-400, 400), within(-400, 400)},
                            ms);
            } else if (beat == 9 && grab.holding()) {
                grab.Release(store, ms);
                ++figures.throws;
            }
        }
        const SoakFigures before = figures;
        if (schedule.NextDrop()) watcher.ExpectDrop();
        int step_in_frame = 0;
        const FrameReport report = schedule.Frame(
            {.before =
                 [&] {
                     blasts.Push(store);
                     grab.Pull(store, FrameSchedule::dt);
                 },
             .after =
                 [&] {
                     grab.LetGoIfGone(store);
                     ++step_in_frame;
                     if (!figures.fault.empty()) return;
                     std::string fault = watcher.AfterStep(frame);
                     if (fault.empty() && clicking && !testing::AllParticlesInBox(store)) {
                         fault = handling ? "a disc left the box while the hand was at play"
                                          : "a disc left the box while blasts were clicked";
                     }
                     if (!fault.empty()) {
                         std::ostringstream where;
                         where << "frame " << frame << ", step " << step_in_frame << ": " << fault;
                         figures.fault = where.str();
                     }
                 }});
        // The frame's own report agrees with what the watcher saw step by step.
        if (figures.fault.empty() &&
            (report.discs_burst != figures.particles_burst - before.particles_burst ||
             report.discs_dropped != figures.drops - before.drops ||
             report.steps_run != figures.steps - before.steps)) {
            std::ostringstream where;
            where << "frame " << frame << ": reported " << report.discs_dropped << " dropped, "
                  << report.discs_burst << " burst, " << report.steps_run
                  << " steps; the steps showed " << figures.drops - before.drops << ", "
                  << figures.particles_burst - before.particles_burst << ", "
                  << figures.steps - before.steps;
            figures.fault = where.str();
        }
        figures.frames = frame;
    }

    figures.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return figures;
}

}  // namespace Kornbel::soak
