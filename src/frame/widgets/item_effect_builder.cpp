/*
 * Builds a full-screen item overlay and connects it to an ItemEffect. The root carries the
 * animator and the two event receivers, while the visible parts lie under a child that is switched
 * on and off. Setting "IsPlay" opens the overlay; a tap clears it through StopAnimation, the
 * closing state runs, and its final events hide the child and report back to ItemEffect, which
 * moves its queue on.
 */
#include "frame/widgets/item_effect_builder.h"

#include <string>

#include "frame/layout/screen_layout.h"
#include "platform/engine/awake_batch.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr double kOpenSeconds = 0.3;
constexpr double kCloseSeconds = 0.3;
const ui::Color kDimColor{0, 0, 0, 0.7f};
const ui::Color kSpinColor = ui::Color::Rgb(255, 214, 102, 0.6f);

// Shows and hides the overlay on the animator's events.
class ItemEffectOverlay : public engine::Component, public anim::IAnimationEventReceiver {
 public:
  engine::Ref<engine::GameObject> _overlay;

  // Other event names, such as "PlayAfterAction", pass without effect; ItemEffect handles that
  // one.
  void OnAnimationEvent(const std::string& eventName) override {
    if (!_overlay) return;
    if (eventName == "ShowOverlay") _overlay->SetActive(true);
    if (eventName == "HideOverlay") _overlay->SetActive(false);
  }
};

void AddStates(anim::Animator& animator) {
  animator.AddState({"Hidden", 0, false, "", {}});
  // The resting state before the first announcement and after a closing; it has no events, so the
  // overlay stays as "HideOverlay" left it.
  animator.AddState({"Open", kOpenSeconds, false, "Shown", {{0.0, "ShowOverlay"}}});
  animator.AddState({"Shown", 1, true, "", {}});
  // Both events sit at 0.3 s, the end of the closing, so the overlay stays visible until then and
  // the queue does not move on early.
  animator.AddState(
      {"Close", kCloseSeconds, false, "Hidden", {{kCloseSeconds, "HideOverlay"}, {kCloseSeconds, "PlayAfterAction"}}});
  // Opening is also possible out of a closing that is still running.
  for (const char* from : {"Hidden", "Close"}) animator.AddTransition({from, "Open", "", "IsPlay", true});
  // Leaving from "Open" as well lets a tap during the first 0.3 s close the overlay.
  for (const char* from : {"Open", "Shown"}) animator.AddTransition({from, "Close", "", "IsPlay", false});
}

}  // namespace

engine::Ref<ItemEffect> CreateItemEffect(const engine::Ref<engine::GameObject>& parent) {
  engine::AwakeBatch batch;
  auto root = ui::CreateUiObject("ItemEffect", parent);
  ui::RectOf(root)->Stretch();

  auto overlay = ui::CreateUiObject("Overlay", root);
  ui::RectOf(overlay)->Stretch();
  overlay->AddComponent<ui::Image>()->color = kDimColor;  // takes every touch while shown
  auto closeArea = overlay->AddComponent<ui::Button>();

  auto spin = ui::CreateUiObject("Spin", overlay);
  // Shares its centre with the picture, so the 900 square turns around the 420 one.
  ui::RectOf(spin)->Place({0.5f, 0.5f}, {900, 900}, {0, 40});
  auto spinImage = spin->AddComponent<ui::Image>();
  spinImage->color = kSpinColor;
  // Lets a tap on the background reach the overlay's button, which closes it.
  spinImage->raycastTarget = false;

  auto title = screen_layout::AddText(overlay, "Title", "", 64, {0.5f, 0.5f}, {1000, 120}, {0, 560});
  title->color = ui::Color::White();
  auto picture = screen_layout::AddImage(overlay, "ItemImage", {0.5f, 0.5f}, {420, 420}, {0, 40});
  auto name = screen_layout::AddText(overlay, "ItemName", "", 56, {0.5f, 0.5f}, {1000, 110}, {0, -330});
  name->color = ui::Color::White();
  auto hint = screen_layout::AddText(overlay, "Hint", "タップして閉じる", 40, {0.5f, 0.5f}, {1000, 80}, {0, -520});
  hint->color = ui::Color::White();
  // Only the child is switched off; the animator on the root must stay active to open it again.
  overlay->SetActive(false);

  // Has to be on the root, because ItemEffect::Awake looks for the animator on its own object.
  auto animator = root->AddComponent<anim::Animator>();
  AddStates(*animator);
  root->AddComponent<ItemEffectOverlay>()->_overlay = overlay;

  auto effect = root->AddComponent<ItemEffect>();
  effect->m_ItemImage = picture;
  effect->m_ItemName = name;
  effect->m_ItemTitle = title;
  effect->m_SpinObject = ui::RectOf(spin);
  // The reference is resolved at each tap, so a tap after the effect is gone does nothing.
  closeArea->onClick.AddListener([effect] {
    if (auto* e = effect.Get()) e->StopAnimation();
  });
  return effect;
}
