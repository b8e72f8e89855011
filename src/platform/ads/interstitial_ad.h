#pragma once

#include "platform/ads/full_screen_ad.h"

namespace platform::ads {

// A full-screen ad shown between screens; it grants nothing.
class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), false) {}
};

}  // namespace platform::ads
