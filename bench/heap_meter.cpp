/*
 * Replaces the global operator new and delete so that, while a HeapMeter exists, each allocation
 * adds its malloc usable size to a live total and raises the peak, and each free subtracts it; the
 * meter's constructor resets both counts and starts metering, and its destructor stops it.
 */
#include "heap_meter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// Single-threaded: the benchmarks run on one thread.
bool metering = false;
std::size_t live = 0;
std::size_t peak = 0;

void* Allocate(std::size_t bytes) {
    // A zero-byte request asks malloc for one byte, so a null result always means failure.
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr) throw std::bad_alloc();
    if (metering) {
        live += malloc_usable_size(p);
        if (live > peak) peak = live;
    }
    return p;
}

void Free(void* p) {
    if (p == nullptr) return;
    // Memory taken before the meter started may be freed while it runs.
    if (metering) {
        const std::size_t bytes = malloc_usable_size(p);
        // Clamped at zero so the unsigned count cannot wrap.
        live = bytes < live ? live - bytes : 0;
    }
    std::free(p);
}

}  // namespace

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
// Sized deletes ignore the size; Free measures the block itself.
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace KornbelBench {

HeapMeter::HeapMeter() {
    live = peak = 0;
    metering = true;
}

HeapMeter::~HeapMeter() { metering = false; }

std::size_t HeapMeter::Peak() const { return peak; }

}  // namespace KornbelBench
