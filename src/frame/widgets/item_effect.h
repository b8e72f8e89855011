#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/texture.h"

// The overlay that announces an item the player has just received: picture, name and heading
// over a turning background. Announcements are shown one at a time, in call order; each one
// starts kNextDelaySeconds after the previous one closed, and each caller's follow-up runs
// kNextDelaySeconds after its own announcement closed.
//
// The animator's bool "IsPlay" opens (true) and closes (false) the overlay; the overlay's
// template calls StopAnimation to close it and PlayAfterAction (also as the animation event
// "PlayAfterAction") once it has closed.
class ItemEffect : public engine::Component, public anim::IAnimationEventReceiver {
 public:
  static constexpr double kNextDelaySeconds = 0.2;
  static constexpr float kSpinDegreesPerFrame = 0.1f;

  // The effect of the current scene; the last one created.
  static inline engine::Ref<ItemEffect> main;

  engine::Ref<ui::Image> m_ItemImage;
  engine::Ref<ui::Text> m_ItemName;
  engine::Ref<ui::Text> m_ItemTitle;
  engine::Ref<ui::RectTransform> m_SpinObject;
  bool m_IsEffectSpin = false;  // once on, the background keeps turning
  bool IsPlaying = false;       // an announcement from the queue is on screen
  engine::Ref<anim::Animator> m_Anim;

  // Queues an announcement with the texture at `_spritePath` and its follow-up `_action`.
  void PlayAnimation(const std::string& _spritePath, const std::string& _name, const std::string& _title,
                     std::function<void()> _action);
  // The same with a ready sprite.
  void PlayAnimation(std::shared_ptr<const ui::Sprite> _s, const std::string& _name, const std::string& _title,
                     std::function<void()> _action);
  // The same again; `_btnMes` is not shown.
  void PlayAnimation(std::shared_ptr<const ui::Sprite> _s, const std::string& _name, const std::string& _title,
                     const std::string& _btnMes, std::function<void()> _action);
  // Shows an announcement at once, outside the queue and without follow-up; `_getMes` is not
  // shown.
  void PlayAnimation(std::shared_ptr<const ui::Sprite> _s, const std::string& _name, const std::string& _title,
                     const std::string& _getMes);

  // Starts closing the overlay.
  void StopAnimation();
  // Ends the announcement from the queue that is on screen, and schedules the next one and
  // its follow-up. Does nothing when none is on screen.
  void PlayAfterAction();

  void OnAnimationEvent(const std::string& eventName) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Enqueue(std::function<void()> start, std::function<void()> action);
  // Runs the oldest waiting start step.
  void DelayAnimPlay();
  // The start step's common part: texts, "IsPlay" and the turning background.
  void Show(const std::string& name, const std::string& title);

  std::vector<std::function<void()>> _playList;        // start steps waiting, oldest first
  std::vector<std::function<void()>> _afterEventList;  // follow-ups waiting, oldest first
};
