/*
 * Both popups request their picture, keep the caller's action and end in AfterCB; an animation
 * event leads there in one, a one-second coroutine in the other.
 */
#include "frame/popup/popup_animation.h"

#include "frame/pelbin/pelbin_extensions.h"

void PopupAnimation::Init(const std::string& _imagePath, const std::string& _judgePath, const std::string& _message,
                          std::function<void()> _action) {
  PelbinExtensions::SetTextureAsync(_animImage, _imagePath, nullptr);
  PelbinExtensions::SetTextureAsync(_judgeImage, _judgePath, nullptr);
  if (_animText) {
    _animText->richText = true;
    _animText->text = _message;
  }
  _afterCB = std::move(_action);
}

void PopupAnimation::AfterCB() {
  // Comes before the action, so a repeated event, or an action that calls AfterCB again, finds the
  // popup closing and returns. A press on a base button closes it too, and the action is then
  // skipped.
  if (!BeginClose()) return;
  if (_afterCB) _afterCB();
}

void PopupAnimation::OnAnimationEvent(const std::string& eventName) {
  if (eventName == "AfterCB") AfterCB();
}

void PopupAnimEffect::Init(const std::string& _imagePath, std::function<void()> _action) {
  PelbinExtensions::SetTextureAsync(_animImage, _imagePath, nullptr);
  _afterCB = std::move(_action);
  StartCoroutine(CloseAfterOneSecond());
}

engine::Routine PopupAnimEffect::CloseAfterOneSecond() {
  co_await engine::Seconds(1);
  AfterCB();
}

void PopupAnimEffect::AfterCB() {
  if (!BeginClose()) return;
  if (_afterCB) _afterCB();
}
