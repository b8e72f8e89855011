#include "platform/net/reachability.h"

#include <atomic>

namespace platform::net {
namespace {
std::atomic<bool> g_reachable{true};
}  // namespace

bool IsReachable() { return g_reachable.load(); }

void SetReachable(bool reachable) { g_reachable.store(reachable); }

}  // namespace platform::net
