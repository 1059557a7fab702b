// The most heap memory a piece of code holds at once: the benchmark
// binary's operator new and delete count bytes while a meter is running.
#pragma once

#include <cstddef>

namespace KornbelBench {

// Counts from construction: Peak() is the most bytes allocated through
// operator new and not yet freed at any moment since. One at a time.
class HeapMeter {
public:
    HeapMeter();
    ~HeapMeter();
    HeapMeter(const HeapMeter&) = delete;
    HeapMeter& operator=(const HeapMeter&) = delete;
    std::size_t Peak() const;
};

}  // namespace KornbelBench
