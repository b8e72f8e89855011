#pragma once

#include <string>

namespace platform::ads {

// The build's ad unit identifiers.
struct Settings {
  static constexpr const char* kDefaultRewardedAdUnit = "lexiquor-rewarded-video";
  static constexpr const char* kDefaultInterstitialAdUnit = "lexiquor-interstitial";

  std::string rewardedAdUnit = kDefaultRewardedAdUnit;
  std::string interstitialAdUnit = kDefaultInterstitialAdUnit;

  // $LEXIQUOR_REWARDED_AD_UNIT and $LEXIQUOR_INTERSTITIAL_AD_UNIT, each defaulted when unset or empty.
  static Settings FromEnvironment();
  // The settings in force: the ones given to Use(), else FromEnvironment().
  static Settings Current();
  static void Use(Settings settings);
  static void ResetToEnvironment();
};

}  // namespace platform::ads
