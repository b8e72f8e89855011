#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Tests that need a real display run themselves again under `xvfb-run -a` when there is none.
namespace xvfb {

inline constexpr const char* kChildFlag = "LEXIQUOR_XVFB_CHILD";

inline bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

inline bool IsChild() { return std::getenv(kChildFlag) != nullptr; }

inline bool Available() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the current test again in a child process under xvfb-run; its exit status. The search
// for a free server number starts at one of this process's own, so that tests started together
// do not race. The child does not look for leaks: the X, GL and D-Bus libraries behind a window
// keep memory to the end of the process (or unload the code that holds it), which no code of
// ours can free.
inline int RerunCurrentTest(const std::string& screen = "1024x1024x24") {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions =
      std::string(asan && *asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
  const std::string command = std::string(kChildFlag) + "=1 ASAN_OPTIONS='" + asanOptions + "' xvfb-run -a -n " +
                              std::to_string(100 + ::getpid() % 800) + " -s '-screen 0 " + screen + "' '" + self +
                              "' --gtest_filter=" + test->test_suite_name() + "." + test->name();
  return std::system(command.c_str());
}

}  // namespace xvfb

// First statement of a test that needs a display: without one, the test runs in a child under
// xvfb-run (and passes or fails with it), or is skipped when xvfb-run is missing.
#define LEXIQUOR_NEEDS_DISPLAY()                                                  \
  do {                                                                            \
    if (!xvfb::HasDisplay()) {                                                    \
      if (xvfb::IsChild()) FAIL() << "xvfb-run gave no display";                  \
      if (!xvfb::Available()) GTEST_SKIP() << "no display and no xvfb-run";       \
      ASSERT_EQ(xvfb::RerunCurrentTest(), 0) << "the test failed under xvfb-run"; \
      return;                                                                     \
    }                                                                             \
  } while (false)

// First statement of a test that needs a screen of one size ("1366x768x24"): the test runs in a
// child under xvfb-run with that screen (and passes or fails with it), or is skipped when
// xvfb-run is missing.
#define LEXIQUOR_NEEDS_XVFB_SCREEN(screen)                                              \
  do {                                                                                  \
    if (!xvfb::IsChild()) {                                                             \
      if (!xvfb::Available()) GTEST_SKIP() << "no xvfb-run";                            \
      ASSERT_EQ(xvfb::RerunCurrentTest(screen), 0) << "the test failed under xvfb-run"; \
      return;                                                                           \
    }                                                                                   \
    if (!xvfb::HasDisplay()) FAIL() << "xvfb-run gave no display";                      \
  } while (false)
