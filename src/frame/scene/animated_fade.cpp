/*
 * Each Update turns the animator's state into a coverage from 0 to 1 and writes it to every
 * graphic, as a fill amount or as a share of the alpha recorded in Awake.
 */
#include "frame/scene/animated_fade.h"

#include <algorithm>

void AnimatedFade::Awake() {
  // A missing graphic gets an entry too, which keeps both lists aligned by index; `graphics` must
  // be filled before Awake.
  for (auto& g : graphics) baseAlpha_.push_back(g ? g->color.a : 1.0f);
}

float AnimatedFade::Coverage() const {
  if (!animator) return 1;
  const auto& state = animator->CurrentState();
  const float t = static_cast<float>(std::clamp(animator->StateTime(), 0.0, 1.0));
  if (state == "In") return t;
  if (state == "Out") return 1 - t;
  return std::find(shownStates.begin(), shownStates.end(), state) != shownStates.end() ? 1.0f : 0.0f;
}

void AnimatedFade::Update() {
  const float coverage = Coverage();
  const bool fill = animator && animator->GetInteger("Method") == 0;
  for (size_t i = 0; i < graphics.size(); ++i) {
    auto* g = graphics[i].Get();
    if (!g) continue;
    auto* image = dynamic_cast<ui::Image*>(g);
    if (fill && image) {
      image->filled = true;
      image->fillAmount = coverage;
      g->color.a = baseAlpha_[i];
    } else {
      if (image) image->filled = false;
      // A base alpha of 0.8 at coverage 0.5 gives 0.4.
      g->color.a = baseAlpha_[i] * coverage;
    }
  }
}
