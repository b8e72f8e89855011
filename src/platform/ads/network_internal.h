#pragma once

// Internal to the ad-network stand-in: what the ad objects ask of the network.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ads/ad_state.h"
#include "platform/ads/network.h"

namespace platform::ads::detail {

std::uint64_t NewAdId();
// Raises `event` on the worker thread after `delaySeconds` of real time.
void Schedule(double delaySeconds, std::function<void()> event);
// Puts `ad` on screen (main thread). False, with nothing changed, when another ad is showing.
bool BeginShow(const std::shared_ptr<AdState>& ad);
// Takes `ad` off the screen, when it is there, without raising anything.
void AbandonShow(const AdState& ad);

}  // namespace platform::ads::detail
