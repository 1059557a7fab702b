// A long run of the window's frame schedule with every invariant checked
// after every time step, and the figures that describe what happened.
#pragma once

#include <string>

namespace Kornbel::soak {

struct SoakOptions {
    long frames = 3000;
    long reset_every = 3000;  // frames between RESETs; the first comes before frame 1
    // A last phase of this many frames with a blast clicked over the pile every
    // third frame; a disc that leaves the box then is a fault.
    long click_frames = 0;
    // Then a phase of this many frames of the hand at play: discs grabbed,
    // whipped about and thrown, blasts clicked over the pile at once; a disc
    // that leaves the box then is a fault. 12000 frames are ten minutes of
    // simulated time.
    long hand_frames = 0;
};

struct SoakFigures {
    long frames = 0;
    long steps = 0;
    long resets = 0;
    long drops = 0;            // particles dropped into a free slot
    long particles_burst = 0;  // particles that vanished during a step
    long bombs_placed = 0;
    long blasts_clicked = 0;           // hand-set blasts that went off
    long throws = 0;                   // held discs let go while whipped about
    int max_particles = 0;             // most particles alive after any step
    int max_glue = 0;                  // most glue slots in use after any step
    int max_bombs = 0;                 // most bomb slots in use after any step
    long first_frame_outside_box = 0;  // 0 while every disc centre stayed in the box
    long steps_outside_box = 0;        // steps that ended with a disc centre outside
    double seconds = 0;
    std::string fault;  // empty when the run was sound
};

SoakFigures RunSoak(const SoakOptions& options);

}  // namespace Kornbel::soak
