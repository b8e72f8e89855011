/*
 * Builds the ad screen as a canvas of its own and runs its countdown. Open assembles the parts
 * with the close button hidden, attaches the component and draws the first number. After that
 * Update subtracts the frame's real time and ShowRemaining turns the seconds left into what is
 * visible. Closing is left to the callback on the button; this code does not take the canvas down
 * itself.
 */
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/palette.h"
#include "engine/ui/rect_transform.h"

namespace platform::ads {
namespace {

// Negative or non-finite lengths count as none; the wait is at most an hour.
double ClampSeconds(double seconds) { return std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 0.0; }

engine::Ref<ui::Text> AddLabel(const engine::Ref<engine::GameObject>& object, const std::string& text, int fontSize) {
  auto label = object->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = ui::Color::White();
  return label;
}

}  // namespace

engine::Ref<engine::GameObject> AdOverlay::Open(double countdownSeconds, std::function<void()> onClose) {
  auto canvas = ui::CreateCanvas(kObjectName, kSortingOrder);
  engine::DontDestroyOnLoad(canvas);

  auto backdrop = ui::CreateUiObject("Backdrop", canvas);
  ui::RectOf(backdrop)->Stretch();
  backdrop->AddComponent<ui::Image>()->color = ui::palette::kAdBackdrop;

  auto title = ui::CreateUiObject("Title", canvas);
  ui::RectOf(title)->Place({0.5f, 0.6f}, {600, 160});
  AddLabel(title, "広告", 120);

  auto countdown = ui::CreateUiObject("Countdown", canvas);
  ui::RectOf(countdown)->Place({0.5f, 0.45f}, {300, 120});
  AddLabel(countdown, "", 80);

  auto close = ui::CreateUiObject("Close", canvas);
  ui::RectOf(close)->Place({0.5f, 0.3f}, {420, 140});
  close->AddComponent<ui::Image>()->color = ui::palette::kAdClose;
  close->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClose));
  auto closeLabel = ui::CreateUiObject("Label", close);
  ui::RectOf(closeLabel)->Stretch();
  AddLabel(closeLabel, "閉じる", 60);
  close->SetActive(false);

  auto overlay = canvas->AddComponent<AdOverlay>();
  // The references below must be set before ShowRemaining, which skips a part whose reference is
  // empty. Calling it here replaces the empty countdown text before the first Update; with a
  // length of 0 the close button is already active when Open returns.
  overlay->remainingSeconds_ = ClampSeconds(countdownSeconds);
  overlay->countdown_ = countdown;
  overlay->closeButton_ = close;
  overlay->ShowRemaining();
  return canvas;
}

void AdOverlay::Update() {
  remainingSeconds_ -= engine::Time::UnscaledDeltaTime();
  ShowRemaining();
}

void AdOverlay::ShowRemaining() {
  // The margin of 1e-6 absorbs rounding left by repeated subtraction: 5.0000001 seconds shows 5
  // instead of 6, and 0.0000005 seconds left counts as finished.
  const bool counting = remainingSeconds_ > 1e-6;
  if (countdown_) {
    countdown_->SetActive(counting);
    if (auto label = countdown_->GetComponent<ui::Text>())
      label->text = base::text::FormatInt(static_cast<long long>(std::ceil(remainingSeconds_ - 1e-6)));
  }
  // The button is switched on here and not off again. The seconds keep falling below zero after
  // the end, so later calls repeat the same result.
  if (closeButton_ && !counting) closeButton_->SetActive(true);
}

}  // namespace platform::ads
