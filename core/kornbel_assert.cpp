/*
 * Keeps the process-wide handler for failed checks in an atomic, so it can be swapped and read
 * from any thread, and runs it on a failed check before aborting.
 */
#include "kornbel_assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Kornbel {

namespace {

void PrintFailure(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: Kornbel check failed: %s\n", file, line, condition);
    std::fflush(stderr);
}

std::atomic<AssertHandler> handler{PrintFailure};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
    return handler.exchange(next != nullptr ? next : PrintFailure);
}

void AssertFailed(const char* condition, const char* file, int line) {
    handler.load()(condition, file, line);
    std::abort();
}

}  // namespace Kornbel
