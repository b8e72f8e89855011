#pragma once

#include <functional>

namespace base {

// When a registered reset runs within ResetGlobals: workers first (their threads post to the
// engine), then the engine's world, then every other piece of state.
enum class ResetPhase { Workers, World, State };

// Registers a reset of one piece of global state (a static `main`, a singleton, a cache, a
// hook or a setting) at static initialisation; define one beside the state it resets.
class GlobalReset {
 public:
  GlobalReset(ResetPhase phase, std::function<void()> reset);
};

// Brings every registered piece of global state back to how a fresh process has it, as when
// the game boots again in one process (each test starts here).
void ResetGlobals();

}  // namespace base
