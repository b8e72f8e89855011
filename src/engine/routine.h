#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for before its next step.
struct Wait {
  enum class Kind { Frame, GameSeconds, RealSeconds };
  Kind kind = Kind::Frame;
  double seconds = 0;
};

// A frame-stepped routine written as a C++20 coroutine. Start it on a component with
// Component::StartCoroutine; its first step runs inside that call.
class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  void Resume() {
    if (!Done()) handle_.resume();
  }
  const Wait& CurrentWait() const { return handle_.promise().wait; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame(): resume in the next frame.
inline detail::WaitAwaiter NextFrame() { return {Wait{Wait::Kind::Frame, 0}}; }
// co_await Seconds(s): resume once s seconds of game time (time scale applies) have passed.
inline detail::WaitAwaiter Seconds(double s) { return {Wait{Wait::Kind::GameSeconds, s}}; }
// co_await RealSeconds(s): resume once s real seconds have passed, whatever the time scale.
inline detail::WaitAwaiter RealSeconds(double s) { return {Wait{Wait::Kind::RealSeconds, s}}; }

}  // namespace engine
