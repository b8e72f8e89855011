#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/text/number_text.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

// Registers a handler for every event of an ad and notes, in arrival order, what was raised and
// whether it came on the thread that created the recorder.
class AdsRecorder {
 public:
  void Attach(platform::ads::FullScreenAd& ad) {
    ad.OnLoaded([this] { Note("loaded"); });
    ad.OnFailedToLoad([this](const platform::ads::AdError& e) { Note("failed to load: " + e.message); });
    ad.OnOpening([this] { Note("opening"); });
    ad.OnFailedToShow([this](const platform::ads::AdError& e) { Note("failed to show: " + e.message); });
    ad.OnClosed([this] { Note("closed"); });
  }
  void Attach(platform::ads::RewardedAd& ad) {
    Attach(static_cast<platform::ads::FullScreenAd&>(ad));
    ad.OnEarnedReward([this](const platform::ads::Reward& r) {
      Note("earned " + base::text::FormatDouble(r.amount, 15) + " " + r.type);
    });
  }

  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  bool AnyOnCreatingThread() const {
    std::lock_guard lock(mutex_);
    return onCreatingThread_;
  }

 private:
  void Note(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    if (std::this_thread::get_id() == creator_) onCreatingThread_ = true;
  }

  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  bool onCreatingThread_ = false;
  const std::thread::id creator_ = std::this_thread::get_id();
};
