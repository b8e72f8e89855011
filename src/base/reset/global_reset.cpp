#include "base/reset/global_reset.h"

#include <utility>
#include <vector>

namespace base {
namespace {

struct Registered {
  ResetPhase phase;
  std::function<void()> reset;
};

std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}

}  // namespace

GlobalReset::GlobalReset(ResetPhase phase, std::function<void()> reset) {
  Registry().push_back({phase, std::move(reset)});
}

void ResetGlobals() {
  for (auto phase : {ResetPhase::Workers, ResetPhase::World, ResetPhase::State})
    for (const auto& entry : Registry())
      if (entry.phase == phase) entry.reset();
}

}  // namespace base
