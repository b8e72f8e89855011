/*
 * Keeps one rewarded video and one interstitial loaded, shows them on request and replaces them
 * after use. Ad events pass through OnMainLoop, which moves them to the main loop and drops those
 * of an ad already replaced. The caller's action waits in a member until an event, or the notice
 * shown in place of a video, runs it through RunOnce. The rewarded video is reloaded by a delayed
 * routine that waits for the network; an interstitial that closes or cannot be shown is replaced
 * at once.
 */
#include "player/ad_core.h"

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "frame/sound/sound_manager.h"
#include "platform/ads/settings.h"
#include "platform/analytics/analytics.h"
#include "platform/net/reachability.h"

namespace {

// Tells the player that no video can be played now, but that the same present is given as for
// watching one.
constexpr const char* kNoVideoNotice =
    "今は再生可能な広告動画はありませんが、\n広告を見ていただいた時と同じプレゼントをさせていただきます。";

// False while the player data is not there yet, so until then ads are treated as not removed.
bool IsAdBlock() {
  auto playerData = SVC::PlayerData();
  return playerData && playerData->Main && playerData->Main->IsAdBlock;
}

}  // namespace

void AdCore::Awake() { _isKept = KeepFirstComponent(); }

void AdCore::Start() {
  // A component that Awake did not keep must not load ads of its own.
  if (!_isKept) return;
  RequestRewardAds();
  RequestInterstitial();
}

// Hands an event of the ad `adId` to the main loop; there it runs `handler` unless `current`
// holds another ad by then.
template <class Ad, class... Args>
std::function<void(const Args&...)> AdCore::OnMainLoop(std::shared_ptr<Ad> AdCore::*current, std::uint64_t adId,
                                                       void (AdCore::*handler)(const Args&...)) {
  // Holds a Ref instead of `this`, since the core may be gone when the event or the posted call
  // runs.
  return [self = engine::RefTo(this), current, adId, handler](const Args&... args) {
    // `args` are copied: the references are good only during the event, and this runs later.
    engine::Engine::Post([self, current, adId, handler, args...] {
      AdCore* core = self.Get();
      if (!core) return;
      // `current` is read when the call runs, not when the event came. If ad 4 has been replaced
      // by ad 5 meanwhile, the ids differ and ad 4's event is dropped.
      const auto& ad = core->*current;
      if (ad && ad->Id() == adId) (core->*handler)(args...);
    });
  };
}

void AdCore::RequestRewardAds() { CreateAndLoadRewardedAd(); }

// The new ad becomes current and gets its handlers before Load, so that no event is missed or
// taken for one of a replaced ad. Replacing `rewardedAd` also silences the old ad's events still
// on their way.
void AdCore::CreateAndLoadRewardedAd() {
  rewardedAd = std::make_shared<platform::ads::RewardedAd>(platform::ads::Settings::Current().rewardedAdUnit);
  const auto id = rewardedAd->Id();
  rewardedAd->OnLoaded(OnMainLoop(&AdCore::rewardedAd, id, &AdCore::HandleRewardedAdLoaded));
  rewardedAd->OnFailedToLoad(OnMainLoop(&AdCore::rewardedAd, id, &AdCore::HandleRewardedAdFailedToLoad));
  rewardedAd->OnOpening(OnMainLoop(&AdCore::rewardedAd, id, &AdCore::HandleRewardedAdOpening));
  rewardedAd->OnFailedToShow(OnMainLoop(&AdCore::rewardedAd, id, &AdCore::HandleRewardedAdFailedToShow));
  rewardedAd->OnEarnedReward(OnMainLoop(&AdCore::rewardedAd, id, &AdCore::HandleUserEarnedReward));
  rewardedAd->OnClosed(OnMainLoop(&AdCore::rewardedAd, id, &AdCore::HandleRewardedAdClosed));
  rewardedAd->Load(platform::ads::AdRequest{});
}

void AdCore::RequestInterstitial() {
  interstitial = std::make_shared<platform::ads::InterstitialAd>(platform::ads::Settings::Current().interstitialAdUnit);
  const auto id = interstitial->Id();
  interstitial->OnLoaded(OnMainLoop(&AdCore::interstitial, id, &AdCore::HandleAdLoaded));
  interstitial->OnFailedToLoad(OnMainLoop(&AdCore::interstitial, id, &AdCore::HandleFailedToReceiveAd));
  interstitial->OnOpening(OnMainLoop(&AdCore::interstitial, id, &AdCore::HandleAdOpened));
  interstitial->OnFailedToShow(OnMainLoop(&AdCore::interstitial, id, &AdCore::HandleAdFailedToShow));
  interstitial->OnClosed(OnMainLoop(&AdCore::interstitial, id, &AdCore::HandleAdClosed));
  interstitial->Load(platform::ads::AdRequest{});
}

void AdCore::ShowVideo(const std::string& _viewCode, std::function<void()> _action) {
  if (IsAdBlock()) {
    if (_action) _action();
    return;
  }
  platform::analytics::Send("AdVideo", {{_viewCode, true}});
  // Kept until the reward event or the notice's OK runs it; a further call replaces an action
  // still waiting.
  _afterRewardAction = std::move(_action);
  if (IsVideoReady()) {
    if (auto sound = SoundManager::Instance()) sound->StopBgm();
    rewardedAd->Show();
  } else {
    // With no video ready the player still gets the present, through the notice that DelayPlay
    // opens.
    Invoke("DelayPlay", 1, [this] { DelayPlay(); });
  }
}

void AdCore::ShowInterstitial(const std::string& _viewCode, std::function<void()> _endAction) {
  if (IsAdBlock()) {
    if (_endAction) _endAction();
    return;
  }
  platform::analytics::Send("Interstitial", {{_viewCode, true}});
  // The action is kept only when an ad is really shown; otherwise it runs now, so the caller's
  // flow goes on without one.
  if (interstitial && interstitial->IsLoaded()) {
    _afterInterstitialAction = std::move(_endAction);
    interstitial->Show();
  } else if (_endAction) {
    _endAction();
  }
}

bool AdCore::IsVideoReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void AdCore::DelayPlay() {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage,
                                       [self = engine::RefTo(this)](engine::Ref<PopupMessage> popup) {
                                         // RunOnce empties the action, so a second OK grants
                                         // nothing more.
                                         popup->Init(kNoVideoNotice, [self] {
                                           if (AdCore* core = self.Get()) RunOnce(core->_afterRewardAction);
                                         });
                                       });
}

// Restarting makes events that come close together share one load: a reward followed within a
// second by the close stops the first wait and begins another. 0 means that no routine is waiting.
void AdCore::ReloadVideo() {
  if (_reloadRoutine != 0) StopCoroutine(_reloadRoutine);
  _reloadRoutine = StartCoroutine(ReloadVideoRoutine());
}

engine::Routine AdCore::ReloadVideoRoutine() {
  // Waits before the first check too, which spaces out the retries when loading fails again and
  // again with the network up.
  co_await engine::Seconds(1);
  while (!platform::net::IsReachable()) co_await engine::Seconds(1);
  // Cleared before loading, so that a later ReloadVideo does not stop a routine that has already
  // ended.
  _reloadRoutine = 0;
  CreateAndLoadRewardedAd();
}

// Clears `action` before running it, so that an action which hands over a new one keeps it.
void AdCore::RunOnce(std::function<void()>& action) {
  auto run = std::move(action);
  // Set explicitly, because a moved-from std::function is not guaranteed to be empty.
  action = nullptr;
  if (run) run();
}

void AdCore::HandleAdLoaded() { base::log::Info("HandleAdLoaded event received"); }

void AdCore::HandleFailedToReceiveAd(const platform::ads::AdError& error) {
  base::log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void AdCore::HandleAdOpened() { base::log::Info("HandleAdOpened event received"); }

// An interstitial that could not be shown ends like a closed one, so that what waited on it
// still happens and the next interstitial is requested.
void AdCore::HandleAdFailedToShow(const platform::ads::AdError& error) {
  base::log::Info("HandleAdFailedToShow event received with message: " + error.message);
  if (interstitial) interstitial->Destroy();
  RequestInterstitial();
  RunOnce(_afterInterstitialAction);
}

void AdCore::HandleAdClosed() {
  base::log::Info("HandleAdClosed event received");
  if (interstitial) interstitial->Destroy();
  // Requested before the action runs, so an action that calls ShowInterstitial meets the new ad
  // and not the destroyed one. If that ad is still loading, the inner action runs straight away.
  RequestInterstitial();
  RunOnce(_afterInterstitialAction);
}

void AdCore::HandleAdLeavingApplication() { base::log::Info("HandleAdLeavingApplication event received"); }

void AdCore::HandleRewardedAdLoaded() { base::log::Info("HandleRewardedAdLoaded event received"); }

void AdCore::HandleRewardedAdFailedToLoad(const platform::ads::AdError& error) {
  base::log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
  // Tries again through the routine, so a failed load repeats until one succeeds.
  ReloadVideo();
}

void AdCore::HandleRewardedAdOpening() { base::log::Info("HandleRewardedAdOpening event received"); }

void AdCore::HandleRewardedAdFailedToShow(const platform::ads::AdError& error) {
  base::log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
  ReloadVideo();
}

// Closing grants nothing by itself; the present comes from HandleUserEarnedReward alone. This only
// fetches the next video.
void AdCore::HandleRewardedAdClosed() {
  base::log::Info("HandleRewardedAdClosed event received");
  ReloadVideo();
}

void AdCore::HandleUserEarnedReward(const platform::ads::Reward& reward) {
  base::log::Info("HandleRewardedAdRewarded event received for " + base::text::FormatDouble(reward.amount, 15) + " " +
                  reward.type);
  // A repeated reward event finds the action empty, so one video gives one present.
  RunOnce(_afterRewardAction);
  ReloadVideo();
}
