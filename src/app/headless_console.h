#pragma once

#include <deque>
#include <mutex>
#include <ostream>
#include <string>

// The commands that drive the headless game, one a line:
//   show           what the screen shows (texts and buttons with their paths)
//   press <path>   taps the button at that path
//   type <path> <text>  taps the input field at that path and types the text (the rest of the line)
//   quit           ends the game
// Commands run in order. show, press and type wait until the game is idle (see GameActivity); after
// kIdleWaitSeconds the console says what the game is still busy with and runs them anyway.
// The end of the input ends the game once the commands before it have run, as quit does.
class HeadlessConsole {
 public:
  static constexpr double kIdleWaitSeconds = 10;

  explicit HeadlessConsole(std::ostream& out) : out_(out) {}

  // From any thread.
  void Add(std::string line);
  void EndInput();

  // On the main loop after each frame: runs the next command when it can run.
  void AfterFrame();

 private:
  // Whether `line` may run now; says so when it runs only because the wait is over.
  bool ReadyFor(const std::string& line);
  void Run(const std::string& line);

  std::ostream& out_;
  std::mutex mutex_;
  std::deque<std::string> lines_;
  bool inputEnded_ = false;
  double waitingSince_ = -1;  // real game time the front command began to wait; -1 for none
};

// Runs the game without a window, on the real clock, driven by standard input through a
// HeadlessConsole, until it quits, an interrupt or a termination signal.
int RunHeadless();
