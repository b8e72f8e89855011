#pragma once

#include <chrono>

#include "platform/net/server_address.h"

namespace platform::net {

// Whether something accepts a TCP connection at the address's host and port within `bound`.
bool AcceptsConnections(const ServerAddress& address, std::chrono::milliseconds bound);

}  // namespace platform::net
