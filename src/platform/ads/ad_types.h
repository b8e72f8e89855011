#pragma once

#include <string>

namespace platform::ads {

// What a load asks for. The game sends it empty: no targeting, no keywords.
struct AdRequest {};

struct AdError {
  std::string message;
};

// What a rewarded video grants once watched.
struct Reward {
  double amount = 1;
  std::string type = "Reward";
};

}  // namespace platform::ads
