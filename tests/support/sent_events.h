#pragma once

#include <string>

#include "platform/analytics/analytics.h"

// How many events of `name` were sent with `key` as their one parameter.
inline int EventCount(const std::string& name, const std::string& key) {
  int count = 0;
  for (const auto& event : platform::analytics::SentEvents())
    if (event.name == name && event.parameters.size() == 1 && event.parameters[0].first == key) ++count;
  return count;
}
