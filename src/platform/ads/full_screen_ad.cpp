/*
 * Takes an ad through loading and showing by changing its shared AdState and scheduling events
 * that report the outcome. Failures travel the same way, so Load and Show do not call handlers
 * directly. The scheduled functions hold the state and not the ad object, which lets pending
 * events finish after the object is gone.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/network_internal.h"

namespace platform::ads {
namespace {

void RaiseFailedToShow(const std::shared_ptr<detail::AdState>& state, const char* message) {
  // The message stays a bare pointer until the event runs, so it must have static lifetime, as the
  // Network constants passed below do.
  detail::Schedule(0, [state, message] { state->Raise(&detail::AdHandlers::failedToShow, AdError{message}); });
}

}  // namespace

FullScreenAd::FullScreenAd(std::string adUnitId, bool rewarded)
    : state_(std::make_shared<detail::AdState>(detail::NewAdId(), std::move(adUnitId), rewarded)) {}

FullScreenAd::~FullScreenAd() = default;

const std::string& FullScreenAd::AdUnitId() const { return state_->AdUnitId(); }

std::uint64_t FullScreenAd::Id() const { return state_->Id(); }

void FullScreenAd::Load(const AdRequest& /*request*/) {
  const auto status = state_->Status();
  if (state_->Destroyed() || status == detail::AdStatus::Loading || status == detail::AdStatus::Showing) return;
  // Set before scheduling, because the worker may finish at once and its Loaded must not be
  // overwritten. Reloading a Loaded ad makes it unavailable until the new outcome.
  state_->SetStatus(detail::AdStatus::Loading);
  const NetworkSettings settings = Network::Configuration();
  // The fill setting is captured at the time of Load; a later Configure does not alter a load in
  // flight.
  detail::Schedule(settings.loadLatencySeconds, [state = state_, filled = settings.fill] {
    if (filled) {
      // The status changes before the event is raised, so a handler that asks IsLoaded() already
      // gets true.
      state->SetStatus(detail::AdStatus::Loaded);
      state->Raise(&detail::AdHandlers::loaded);
    } else {
      state->SetStatus(detail::AdStatus::Idle);
      state->Raise(&detail::AdHandlers::failedToLoad, AdError{Network::kNoFillMessage});
    }
  });
}

void FullScreenAd::Show() {
  if (state_->Destroyed()) return;
  // The three failures leave different states. An ad that is not ready keeps its status, a
  // scripted failure uses the ad up, and an ad refused because another is showing stays Loaded and
  // can be shown later.
  if (state_->Status() != detail::AdStatus::Loaded) {
    RaiseFailedToShow(state_, Network::kNotReadyMessage);
  } else if (Network::Configuration().failToShow) {
    state_->SetStatus(detail::AdStatus::Used);
    RaiseFailedToShow(state_, Network::kFailedToShowMessage);
  } else if (!detail::BeginShow(state_)) {
    RaiseFailedToShow(state_, Network::kAlreadyShowingMessage);
  }
}

// Both tests are needed: a load pending when the ad is destroyed still sets Loaded afterwards.
bool FullScreenAd::IsLoaded() const { return !state_->Destroyed() && state_->Status() == detail::AdStatus::Loaded; }

void FullScreenAd::Destroy() {
  // Marking comes first, so events already queued for this ad find the flag and raise nothing. If
  // the ad is on screen it is then taken down without a closed event.
  state_->MarkDestroyed();
  detail::AbandonShow(*state_);
}

void FullScreenAd::OnLoaded(std::function<void()> handler) {
  state_->SetHandler(&detail::AdHandlers::loaded, std::move(handler));
}
void FullScreenAd::OnFailedToLoad(std::function<void(const AdError&)> handler) {
  state_->SetHandler(&detail::AdHandlers::failedToLoad, std::move(handler));
}
void FullScreenAd::OnOpening(std::function<void()> handler) {
  state_->SetHandler(&detail::AdHandlers::opening, std::move(handler));
}
void FullScreenAd::OnFailedToShow(std::function<void(const AdError&)> handler) {
  state_->SetHandler(&detail::AdHandlers::failedToShow, std::move(handler));
}
void FullScreenAd::OnClosed(std::function<void()> handler) {
  state_->SetHandler(&detail::AdHandlers::closed, std::move(handler));
}

}  // namespace platform::ads
