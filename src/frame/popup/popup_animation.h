#pragma once

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "frame/popup/popup_base.h"

// The answer animation of a practice result: stays until its animation sends "AfterCB".
class PopupAnimation : public PopupBase, public anim::IAnimationEventReceiver {
 public:
  engine::Ref<anim::Animator> _anim;
  engine::Ref<ui::Image> _animImage;
  engine::Ref<ui::Image> _judgeImage;
  engine::Ref<ui::Text> _animText;
  std::function<void()> _afterCB;

  void Init(const std::string& _imagePath, const std::string& _judgePath, const std::string& _message,
            std::function<void()> _action);
  // Runs the action once, then destroys the popup.
  void AfterCB();
  void OnAnimationEvent(const std::string& eventName) override;
};

// The one-second answer effect of the battle.
class PopupAnimEffect : public PopupBase {
 public:
  engine::Ref<ui::Image> _animImage;
  std::function<void()> _afterCB;

  // Shows the picture and calls AfterCB after one second of game time.
  void Init(const std::string& _imagePath, std::function<void()> _action);
  // Runs the action once, then destroys the popup.
  void AfterCB();

 private:
  engine::Routine CloseAfterOneSecond();
};
