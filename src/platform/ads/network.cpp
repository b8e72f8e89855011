#include "platform/ads/network.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "base/reset/global_reset.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/event_worker.h"
#include "platform/ads/network_internal.h"

namespace platform::ads {
namespace {

// The network's state. The worker thread only runs scheduled events; everything else here is
// reached from the main thread, under the lock all the same.
struct NetworkState {
  std::mutex mutex;
  NetworkSettings settings;
  std::shared_ptr<detail::AdState> showing;
  bool showingEarned = false;  // the ad on screen has raised its reward
  engine::Ref<engine::GameObject> overlay;
  std::atomic<std::uint64_t> nextAdId{1};
  detail::EventWorker worker;  // last: it stops before the rest goes
};

NetworkState& State() {
  static NetworkState state;
  return state;
}

// Takes the ad on screen off it and returns it (null when there was none).
std::shared_ptr<detail::AdState> TakeShowing() {
  NetworkState& n = State();
  std::lock_guard lock(n.mutex);
  auto ad = std::move(n.showing);
  n.showing.reset();
  n.showingEarned = false;
  if (n.overlay) engine::Destroy(n.overlay);
  n.overlay = {};
  if (ad) ad->SetStatus(detail::AdStatus::Used);
  return ad;
}

// Raises the reward of the rewarded video on screen, once per showing.
bool Earn() {
  NetworkState& n = State();
  std::shared_ptr<detail::AdState> ad;
  Reward reward;
  {
    std::lock_guard lock(n.mutex);
    if (!n.showing || !n.showing->Rewarded() || n.showingEarned) return false;
    ad = n.showing;
    n.showingEarned = true;
    reward = n.settings.reward;
  }
  detail::Schedule(0, [ad, reward] { ad->Raise(&detail::AdHandlers::earnedReward, reward); });
  return true;
}

bool EndShow(bool earned) {
  if (earned) Earn();
  auto ad = TakeShowing();
  if (!ad) return false;
  detail::Schedule(0, [ad] { ad->Raise(&detail::AdHandlers::closed); });
  return true;
}

// The overlay's close button: the viewer watched to the end unless told to leave early.
void ViewerCloses() { EndShow(!Network::Configuration().closeWithoutReward); }

}  // namespace

namespace detail {

std::uint64_t NewAdId() { return State().nextAdId++; }

void Schedule(double delaySeconds, std::function<void()> event) {
  // Negative or non-finite delays count as none; a delay is at most an hour.
  const double seconds = std::isfinite(delaySeconds) ? std::clamp(delaySeconds, 0.0, 3600.0) : 0.0;
  const auto delay =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  State().worker.Schedule(delay, std::move(event));
}

bool BeginShow(const std::shared_ptr<AdState>& ad) {
  NetworkState& n = State();
  double countdown = 0;
  {
    std::lock_guard lock(n.mutex);
    if (n.showing) return false;
    n.showing = ad;
    countdown = n.settings.countdownSeconds;
  }
  ad->SetStatus(AdStatus::Showing);
  auto overlay = AdOverlay::Open(countdown, ViewerCloses);
  {
    std::lock_guard lock(n.mutex);
    n.overlay = overlay;
  }
  Schedule(0, [ad] { ad->Raise(&AdHandlers::opening); });
  return true;
}

void AbandonShow(const AdState& ad) {
  bool onScreen = false;
  {
    std::lock_guard lock(State().mutex);
    onScreen = State().showing.get() == &ad;
  }
  if (onScreen) TakeShowing();
}

}  // namespace detail

NetworkSettings Network::Configuration() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void Network::Configure(NetworkSettings settings) {
  std::lock_guard lock(State().mutex);
  State().settings = std::move(settings);
}

void Network::Flush() { State().worker.Flush(); }

void Network::Reset() {
  State().worker.Drop();
  TakeShowing();
  Configure({});
}

bool Network::IsShowing() {
  std::lock_guard lock(State().mutex);
  return State().showing != nullptr;
}

bool Network::EarnReward() { return Earn(); }

bool Network::FinishVideo() { return EndShow(true); }

bool Network::CloseVideo() { return EndShow(false); }

}  // namespace platform::ads

namespace {
const base::GlobalReset kReset{base::ResetPhase::Workers, [] { platform::ads::Network::Reset(); }};
}  // namespace
