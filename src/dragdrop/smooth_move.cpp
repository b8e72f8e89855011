/*
 * Glides an object to a target with a coroutine that moves it once a frame and clears OnReturning
 * on arrival. SmoothMove sets that flag and, with SaveStates on, saves the target before the glide
 * starts, so the save holds the end point while the object is still moving.
 */
#include <algorithm>
#include <cmath>

#include "dragdrop/board_geometry.h"
#include "dragdrop/board_prefs.h"
#include "dragdrop/drag_drop_manager.h"
#include "engine/engine.h"

namespace {

// One glide, stepped once a frame; it ends quietly when its object is destroyed.
engine::Routine Glide(engine::Ref<ObjectSettings> target, ui::Vec2 to, float speed) {
  float t = 0;
  while (target && target->thisRT) {
    const ui::Vec2 at = dragdrop::WorldPosition(*target->thisRT);
    if (std::fabs(at.x - to.x) < 0.04f && std::fabs(at.y - to.y) < 0.04f) {
      dragdrop::SetWorldPosition(*target->thisRT, to);
      target->OnReturning = false;
      co_return;
    }
    t += engine::Time::DeltaTime() * speed;
    float s = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep: t = 0.25 gives about 0.156, t = 1 gives 1. The share applies to the distance
    // still left, as `at` is read afresh each frame, so the object lands on `to` once t reaches 1.
    s = 3 * s * s - 2 * s * s * s;
    dragdrop::SetWorldPosition(*target->thisRT, at + (to - at) * s);
    co_await engine::NextFrame();
  }
}

}  // namespace

void DragDropManager::SmoothMove(engine::Ref<ObjectSettings> target, ui::Vec2 targetPos, float speed) {
  if (!target) return;
  target->OnReturning = true;
  if (SaveStates) dragdrop::SavePosition(target->Id, targetPos);
  moves_.push_back(StartCoroutine(Glide(target, targetPos, speed)));
}
