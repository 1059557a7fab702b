// Records the compiler and the Qt version in the context block of the
// benchmark output, for the generated results table. (Box2D's library reports
// 2.4.0 even in 2.4.1, so the report asks the package manager for its version.)
#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace KornbelBench {

namespace {

const bool kRecorded = [] {
#if defined(__clang__)
    benchmark::AddCustomContext("compiler", "clang++ " __clang_version__);
#elif defined(__GNUC__)
    benchmark::AddCustomContext("compiler", "g++ " __VERSION__);
#endif
    benchmark::AddCustomContext("qt_version", QT_VERSION_STR);
    return true;
}();

}  // namespace

}  // namespace KornbelBench
