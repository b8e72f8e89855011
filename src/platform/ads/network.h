#pragma once

#include "platform/ads/ad_types.h"

namespace platform::ads {

// How the stand-in network behaves; tests script fill and failures with it.
struct NetworkSettings {
  bool fill = true;                 // a load succeeds; otherwise it fails with kNoFillMessage
  double loadLatencySeconds = 0;    // real seconds from Load to its outcome
  bool failToShow = false;          // Show fails with kFailedToShowMessage
  bool closeWithoutReward = false;  // the viewer's close of a rewarded video grants nothing
  double countdownSeconds = 5;      // real seconds before the overlay offers its close button
  Reward reward;
};

// The process-wide ad network. Like a real network it raises every ad event on a worker thread
// of its own, in the order the events arose; a receiver hands them to its main loop itself.
// Every method here belongs to the main thread (never call them from an event handler).
class Network {
 public:
  static constexpr const char* kNoFillMessage = "No fill.";
  static constexpr const char* kFailedToShowMessage = "The ad failed to show.";
  static constexpr const char* kNotReadyMessage = "The ad is not ready to be shown.";
  static constexpr const char* kAlreadyShowingMessage = "Another ad is already showing.";

  static NetworkSettings Configuration();
  static void Configure(NetworkSettings settings);

  // Waits until every event raised so far, pending loads included, has gone to its handler.
  static void Flush();
  // Drops pending events, takes the ad on screen away and restores the default settings.
  static void Reset();

  // Whether an ad is on screen.
  static bool IsShowing();
  // The ad on screen is watched to its end: a rewarded video earns its reward (unless it has
  // already), then the ad closes. False when no ad is on screen.
  static bool FinishVideo();
  // The rewarded video on screen reaches its end and earns its reward, but stays on screen until
  // closed. False when no rewarded video is on screen or it has already earned.
  static bool EarnReward();
  // The ad on screen closes with no further reward. False when no ad is on screen.
  static bool CloseVideo();
};

}  // namespace platform::ads
