#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "engine/ui/pointer.h"
#include "frame/pager/animation_discription.h"
#include "frame/pager/animation_discription_light.h"

// A description pager: a horizontal swipe longer than gestureValue turns every strip one page
// (to the left: next, to the right: previous); one dot per page marks the current page, and
// the arrows show whether a page lies before or after it. It hears the primary pointer
// (the left mouse button or the first touch) pressed on its own object or inside it.
class AnimationDiscriptionManager : public engine::Component,
                                    public ui::IPointerDownHandler,
                                    public ui::IDragHandler,
                                    public ui::IPointerUpHandler {
 public:
  std::vector<engine::Ref<AnimationDiscription>> _animationDiscriptions;
  std::vector<engine::Ref<AnimationDiscriptionLight>> _animationDiscriptionLight;  // page order
  float gestureValue = 0;                                                          // canvas units
  int targetDiscription = 0;
  ui::Vec2 touchPos;     // where the press began; the origin when none
  ui::Vec2 touchingPos;  // where the pointer was last held; the origin when none
  engine::Ref<engine::GameObject> _arrowRight;
  engine::Ref<engine::GameObject> _arrowLeft;

  // Turns every strip and the current page by `value` pages (+1 next, -1 previous).
  void ChangeDisctiption(int value);

  void OnPointerDown(const ui::PointerEventData& data) override;
  void OnDrag(const ui::PointerEventData& data) override;
  void OnPointerUp(const ui::PointerEventData& data) override;

 protected:
  void Start() override;

 private:
  void UpdateArrow();
};
