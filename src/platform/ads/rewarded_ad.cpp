/*
 * Marks the ad as rewarded through the base constructor, without which the network refuses to
 * raise its reward, and stores the handler for that event.
 */
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/ad_state.h"

namespace platform::ads {

RewardedAd::RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), true) {}

void RewardedAd::OnEarnedReward(std::function<void(const Reward&)> handler) {
  state_->SetHandler(&detail::AdHandlers::earnedReward, std::move(handler));
}

}  // namespace platform::ads
