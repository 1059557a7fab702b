// KORNBEL_ASSERT(condition): a check of a documented precondition or
// invariant, active where NDEBUG is not defined (the Debug and sanitizer
// builds) and compiled out of Release builds, whose results and step cost it
// must not touch. The condition is then not evaluated, but its names still
// count as used, so a variable read only by checks draws no warning.
//
// A failed check calls the assert handler with the condition's text, file
// and line. The default handler prints them to stderr and aborts; a test may
// set one that throws, to see a check fire and carry on.
#pragma once

namespace Kornbel {

#ifdef NDEBUG
inline constexpr bool kAssertsActive = false;
#else
inline constexpr bool kAssertsActive = true;
#endif

using AssertHandler = void (*)(const char* condition, const char* file, int line);

// Sets the handler of failed checks and returns the one it replaces; a null
// handler brings back the default.
AssertHandler SetAssertHandler(AssertHandler handler);

// Calls the current handler; aborts if it returns, so that no code runs on
// past a failed check.
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace Kornbel

#ifdef NDEBUG
#define KORNBEL_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define KORNBEL_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::Kornbel::AssertFailed(#condition, __FILE__, __LINE__))
#endif
