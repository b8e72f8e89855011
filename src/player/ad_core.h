#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/root/persistent_singleton.h"
#include "engine/routine.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

// Shows the game's rewarded videos and interstitials. Callers name a view code (the key of the
// analytics event) and the action to run: the present of a watched video, or what follows an
// interstitial. Players with ads removed get the action at once. The network's events arrive on
// its own thread; each is handed to the main loop and handled there in arrival order, and only
// while its ad object is still the current one.
class AdCore : public PersistentSingleton<AdCore> {
 public:
  void RequestRewardAds();
  void CreateAndLoadRewardedAd();
  void RequestInterstitial();

  void ShowVideo(const std::string& _viewCode, std::function<void()> _action);
  void ShowInterstitial(const std::string& _viewCode, std::function<void()> _endAction);
  bool IsVideoReady() const;
  // The notice shown when no video was ready; its OK grants the kept present.
  void DelayPlay();
  // Restarts the rewarded video's reload routine.
  void ReloadVideo();

  // Interstitial events.
  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const platform::ads::AdError& error);
  void HandleAdOpened();
  void HandleAdFailedToShow(const platform::ads::AdError& error);
  void HandleAdClosed();
  void HandleAdLeavingApplication();

  // Rewarded video events.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const platform::ads::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const platform::ads::AdError& error);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const platform::ads::Reward& reward);

 protected:
  void Awake() override;
  void Start() override;

 private:
  template <class Ad, class... Args>
  std::function<void(const Args&...)> OnMainLoop(std::shared_ptr<Ad> AdCore::*current, std::uint64_t adId,
                                                 void (AdCore::*handler)(const Args&...));
  engine::Routine ReloadVideoRoutine();
  static void RunOnce(std::function<void()>& action);

  std::shared_ptr<platform::ads::RewardedAd> rewardedAd;
  std::function<void()> _afterRewardAction;
  std::shared_ptr<platform::ads::InterstitialAd> interstitial;
  std::function<void()> _afterInterstitialAction;
  engine::RoutineId _reloadRoutine = 0;
  bool _isKept = false;
};
