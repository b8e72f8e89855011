#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform::ads {

namespace detail {
class AdState;
}

// A full-screen ad of the network, made for one ad unit. Its events are raised on the
// network's worker thread; register handlers before Load.
class FullScreenAd {
 public:
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  const std::string& AdUnitId() const;
  // Distinct for every ad object of the run.
  std::uint64_t Id() const;

  // Asks for an ad; ignored while a load is in flight, on screen, or once destroyed.
  void Load(const AdRequest& request = {});
  // Shows a loaded ad; otherwise raises failed to show. A shown ad no longer counts as loaded.
  void Show();
  bool IsLoaded() const;
  // The object raises nothing more and cannot be loaded or shown again. Dropping the last
  // handle without Destroy() leaves it to the network, which still raises its pending events.
  void Destroy();

  void OnLoaded(std::function<void()> handler);
  void OnFailedToLoad(std::function<void(const AdError&)> handler);
  void OnOpening(std::function<void()> handler);
  void OnFailedToShow(std::function<void(const AdError&)> handler);
  void OnClosed(std::function<void()> handler);

 protected:
  FullScreenAd(std::string adUnitId, bool rewarded);
  std::shared_ptr<detail::AdState> state_;
};

}  // namespace platform::ads
