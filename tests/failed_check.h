// Makes a failed KORNBEL_ASSERT throw, so that a test can see a check fire
// and carry on: while a ThrowingChecks lives, a failed check throws
// FailedCheck instead of aborting.
#pragma once

#include <string>

#include "core/kornbel_assert.h"

namespace Kornbel::testing {

struct FailedCheck {
    std::string condition;
    std::string file;
    int line = 0;
};

class ThrowingChecks {
public:
    ThrowingChecks() : previous_(SetAssertHandler(&Throw)) {}
    ~ThrowingChecks() { SetAssertHandler(previous_); }
    ThrowingChecks(const ThrowingChecks&) = delete;
    ThrowingChecks& operator=(const ThrowingChecks&) = delete;

private:
    static void Throw(const char* condition, const char* file, int line) {
        throw FailedCheck{condition, file, line};
    }

    AssertHandler previous_;
};

// Skips the test where checks are compiled out (Release builds).
#define SKIP_WITHOUT_CHECKS() \
    if (!::Kornbel::kAssertsActive) GTEST_SKIP() << "checks are compiled out here"

}  // namespace Kornbel::testing
