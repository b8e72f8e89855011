#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// The device identity is the only credential of the back-end account, so the log shows only
// its start: the first 8 characters (at most half of a shorter text) followed by "…".
inline std::string MaskIdentity(std::string_view identity) {
  const size_t shown = std::min<size_t>(8, identity.size() / 2);
  return std::string(identity.substr(0, shown)) + "…";
}
