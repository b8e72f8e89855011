#pragma once

#include <functional>

#include "engine/game_object.h"

namespace platform::ads {

// What the player sees of an ad: a dark full-screen canvas with "広告" and a countdown in real
// seconds, after which a "閉じる" button appears.
class AdOverlay : public engine::Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kObjectName = "AdOverlay";

  // A new overlay, kept across scene changes; `onClose` runs when the player closes it.
  static engine::Ref<engine::GameObject> Open(double countdownSeconds, std::function<void()> onClose);

 protected:
  void Update() override;

 private:
  void ShowRemaining();

  double remainingSeconds_ = 0;
  engine::Ref<engine::GameObject> countdown_;
  engine::Ref<engine::GameObject> closeButton_;
};

}  // namespace platform::ads
