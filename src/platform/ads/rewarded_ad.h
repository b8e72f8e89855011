#pragma once

#include "platform/ads/full_screen_ad.h"

namespace platform::ads {

// A video that grants a reward when watched to its end.
class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::string adUnitId);
  void OnEarnedReward(std::function<void(const Reward&)> handler);
};

}  // namespace platform::ads
