/*
 * Keeps one process-wide atomic flag, true at the start and again after a state reset, that any
 * thread may read or set.
 */
#include "platform/net/reachability.h"

#include <atomic>

#include "base/reset/global_reset.h"

namespace platform::net {
namespace {
std::atomic<bool> g_reachable{true};
}  // namespace

bool IsReachable() { return g_reachable.load(); }

void SetReachable(bool reachable) { g_reachable.store(reachable); }

}  // namespace platform::net

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { platform::net::SetReachable(true); }};
}  // namespace
