#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// Shows an animator's "In"/"Out" states on graphics: fading in and out, or, when the
// animator's int "Method" is 0, filling images in and out.
class AnimatedFade : public engine::Component {
 public:
  engine::Ref<anim::Animator> animator;
  std::vector<engine::Ref<ui::Graphic>> graphics;
  // States in which the graphics are fully shown; any other state not "In"/"Out" hides them.
  std::vector<std::string> shownStates{"Closed", "Shown"};

  // How far the graphics are shown, 0..1, for the animator's current state.
  float Coverage() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<float> baseAlpha_;
};
