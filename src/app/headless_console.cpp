/*
 * Drives a game without a window by text commands. A detached thread reads standard input and
 * queues its lines under a mutex, while the main loop steps the engine and lets AfterFrame run at
 * most one command a frame. A line stays at the front of the queue until ReadyFor lets it through,
 * which keeps the commands in order.
 */
#include "app/headless_console.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <string_view>
#include <thread>

#include "app/game_activity.h"
#include "app/screen_listing.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"

namespace {

constexpr std::string_view kPress = "press ";

// A signal handler may do very little, so it only sets this flag, which the loop reads between
// frames.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

bool WaitsForIdle(const std::string& line) { return line == "show" || line.rfind(kPress, 0) == 0; }

}  // namespace

void HeadlessConsole::Add(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

void HeadlessConsole::EndInput() {
  std::lock_guard lock(mutex_);
  inputEnded_ = true;
}

void HeadlessConsole::AfterFrame() {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) {
      if (inputEnded_) engine::Application::Quit();
      return;
    }
    line = lines_.front();
  }
  // The lock is free while the command waits or runs, so the reader can go on adding. Lines are
  // added at the back and removed only here, so the front is still the one copied.
  if (!ReadyFor(line)) return;
  {
    std::lock_guard lock(mutex_);
    lines_.pop_front();
  }
  Run(line);
}

bool HeadlessConsole::ReadyFor(const std::string& line) {
  const std::string activity = WaitsForIdle(line) ? GameActivity() : "";
  if (activity.empty()) {
    waitingSince_ = -1;
    return true;
  }
  const double now = engine::Time::UnscaledNow();
  // The first busy frame starts the wait: begun at 5.0, it is over at the first frame from 15.0
  // on.
  if (waitingSince_ < 0) waitingSince_ = now;
  if (now - waitingSince_ < kIdleWaitSeconds) return false;
  out_ << "still busy with " << activity << " after " << kIdleWaitSeconds << " seconds; running `" << line << "` anyway"
       << std::endl;
  waitingSince_ = -1;
  return true;
}

void HeadlessConsole::Run(const std::string& line) {
  if (line == "show") {
    out_ << ScreenListing() << std::flush;
  } else if (line == "quit") {
    engine::Application::Quit();
  } else if (line.rfind(kPress, 0) == 0) {
    const std::string path = line.substr(kPress.size());
    out_ << (ui::driver::Press(path) ? "pressed " : "cannot press ") << path << std::endl;
  } else if (!line.empty()) {
    out_ << "commands: show, press <path>, quit" << std::endl;
  }
}

int RunHeadless() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "Lexiquor runs headless. Commands: show, press <path>, quit" << std::endl;
  // Standard input is read on its own thread, which may outlive this function.
  auto console = std::make_shared<HeadlessConsole>(std::cout);
  // The copied pointer keeps the console alive for a reader still blocked in getline after the
  // loop has ended.
  std::thread([console] {
    std::string line;
    while (std::getline(std::cin, line)) console->Add(line);
    console->EndInput();
  }).detach();

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_stop && !engine::Application::QuitRequested()) {
    // Counted from the last frame's real time, so a late frame delays the next ones instead of
    // being followed by a burst.
    const auto next = last + std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    engine::Engine::StepFrame(std::chrono::duration<double>(now - last).count());
    last = now;
    console->AfterFrame();
  }
  std::cout << "Lexiquor ended." << std::endl;
  return 0;
}
