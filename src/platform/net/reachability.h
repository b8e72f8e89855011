#pragma once

// Whether the device can currently reach the network. The desktop build has no way to lose
// it, so it is reachable unless a test switches it off.
namespace platform::net {

bool IsReachable();
void SetReachable(bool reachable);

}  // namespace platform::net
