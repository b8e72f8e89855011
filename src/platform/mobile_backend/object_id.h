#pragma once

#include <string>

namespace platform::mobile_backend {

// A fresh server id for a row: 32 hexadecimal digits from the engine's GUID source (main
// thread only).
std::string NewObjectId();

}  // namespace platform::mobile_backend
