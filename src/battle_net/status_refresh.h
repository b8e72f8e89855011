#pragma once

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// Base of the network status texts: takes the text on its own object, shown as plain text so
// that no markup from a peer's name is drawn, and refreshes it at once and then every 60 frames.
class StatusRefresh : public engine::Component {
 public:
  static constexpr int kRefreshFrames = 60;

 protected:
  void Awake() override;
  void Update() override;
  virtual void Refresh(ui::Text& text) = 0;

 private:
  engine::Ref<ui::Text> text_;
  int framesToRefresh_ = 0;
};
