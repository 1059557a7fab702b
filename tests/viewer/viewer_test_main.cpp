// Runs the window tests inside one QApplication. They need no display: the
// offscreen platform is used unless the caller chose another one.
#include <gtest/gtest.h>

#include <QApplication>

#if defined(__SANITIZE_ADDRESS__)
// A small quarantine of freed blocks, which the memory test's warm-up fills
// before it measures: the default 256 MB would take far too many resets.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=2"; }
#endif

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
