/*
 * Keeps the state of one ad behind a mutex, so that the ad object and the worker thread raising
 * its events can share it. Status, destroyed flag and handlers are written from either side under
 * the lock. Raise reads the flag and the handler at the moment an event is due, so a handler set
 * or an ad destroyed before then still takes effect.
 */
#pragma once

// Internal to the ad-network stand-in: the part of an ad object that the network's worker
// thread shares with it.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform::ads::detail {

struct AdHandlers {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const Reward&)> earnedReward;
  std::function<void()> closed;
};

// A load goes from Idle through Loading to Loaded, or back to Idle when it fails. A show goes from
// Loaded through Showing to Used, and a Used ad may be loaded again.
enum class AdStatus { Idle, Loading, Loaded, Showing, Used };

class AdState {
 public:
  AdState(std::uint64_t id, std::string adUnitId, bool rewarded)
      : id_(id), adUnitId_(std::move(adUnitId)), rewarded_(rewarded) {}

  std::uint64_t Id() const { return id_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  bool Rewarded() const { return rewarded_; }

  AdStatus Status() const {
    std::lock_guard lock(mutex_);
    return status_;
  }
  void SetStatus(AdStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
  }
  bool Destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
  }
  void MarkDestroyed() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
  }

  template <class Handler>
  void SetHandler(Handler AdHandlers::*slot, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.*slot = std::move(handler);
  }

  // Runs the registered handler outside the lock; nothing once the object is destroyed.
  template <class Handler, class... Args>
  void Raise(Handler AdHandlers::*slot, const Args&... args) const {
    // The handler is copied under the lock and called after its release. The mutex is not
    // recursive, so a handler that asked for Status() or set another handler would otherwise
    // deadlock. A call already past the check runs to its end even if MarkDestroyed comes
    // meanwhile.
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_) return;
      handler = handlers_.*slot;
    }
    if (handler) handler(args...);
  }

 private:
  // The three const members never change after construction, so their getters take no lock.
  const std::uint64_t id_;
  const std::string adUnitId_;
  const bool rewarded_;
  mutable std::mutex mutex_;
  AdStatus status_ = AdStatus::Idle;
  bool destroyed_ = false;
  AdHandlers handlers_;
};

}  // namespace platform::ads::detail
