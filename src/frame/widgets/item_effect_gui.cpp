/*
 * Builds the item announcement as an opaque framed card over a dimmed screen and returns the
 * ItemEffect that drives it. The dimmer is also the close button: a tap clears "IsPlay" through
 * StopAnimation, and the animator then plays the closing. Animation events link the parts, with
 * ItemEffectOverlay switching the visible child and ItemEffect learning when the closing is over.
 * The root holds these components and stays active while the child is hidden.
 */
#include "frame/widgets/item_effect_gui.h"

#include <string>

#include "engine/awake_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"

namespace {

constexpr double kOpenSeconds = 0.3;
constexpr double kCloseSeconds = 0.3;
// An opaque card in the popups' colours with a gold frame, so nothing beneath shows through.
constexpr ui::Vec2 kCardSize{880, 1240};
constexpr float kFrameWidth = 14;

// Shows and hides the overlay on the animator's events.
class ItemEffectOverlay : public engine::Component, public anim::IAnimationEventReceiver {
 public:
  engine::Ref<engine::GameObject> _overlay;

  // Matches by name and ignores the rest, since the closing state also sends an event meant for
  // ItemEffect.
  void OnAnimationEvent(const std::string& eventName) override {
    if (!_overlay) return;
    if (eventName == "ShowOverlay") _overlay->SetActive(true);
    if (eventName == "HideOverlay") _overlay->SetActive(false);
  }
};

void AddStates(anim::Animator& animator) {
  animator.AddState({"Hidden", 0, false, "", {}});
  // The overlay appears at time 0 of the opening, and the state then passes to "Shown", which
  // loops until "IsPlay" is cleared.
  animator.AddState({"Open", kOpenSeconds, false, "Shown", {{0.0, "ShowOverlay"}}});
  animator.AddState({"Shown", 1, true, "", {}});
  // Hiding and reporting are both placed at the end of the 0.3 s; an earlier report would let the
  // next announcement be scheduled while this one is still closing.
  animator.AddState(
      {"Close", kCloseSeconds, false, "Hidden", {{kCloseSeconds, "HideOverlay"}, {kCloseSeconds, "PlayAfterAction"}}});
  // These two loops must use the same bool name that ItemEffect sets, or the overlay would neither
  // open nor close.
  for (const char* from : {"Hidden", "Close"}) animator.AddTransition({from, "Open", "", "IsPlay", true});
  for (const char* from : {"Open", "Shown"}) animator.AddTransition({from, "Close", "", "IsPlay", false});
}

}  // namespace

engine::Ref<ItemEffect> CreateItemEffect(const engine::Ref<engine::GameObject>& parent) {
  engine::AwakeBatch batch;
  auto root = ui::CreateUiObject("ItemEffect", parent);
  ui::RectOf(root)->Stretch();

  auto overlay = ui::CreateUiObject("Overlay", root);
  ui::RectOf(overlay)->Stretch();
  overlay->AddComponent<ui::Image>()->color = palette::kItemEffectDimmer;  // takes every touch while shown
  auto closeArea = overlay->AddComponent<ui::Button>();
  screen_layout::SetClickSound(closeArea, ButtonSoundType::buttonclose);

  auto card = ui::CreateUiObject("Card", overlay);
  ui::RectOf(card)->Place({0.5f, 0.5f}, kCardSize, {0, 0});
  auto frame = card->AddComponent<ui::Image>();
  frame->color = palette::kItemEffectFrame;
  frame->raycastTarget = false;  // a tap anywhere closes the overlay
  auto face = ui::CreateUiObject("Face", card);
  // The face leaves 14 of the frame visible on each side: 880 by 1240 becomes 852 by 1212.
  ui::RectOf(face)->Stretch(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
  auto faceImage = face->AddComponent<ui::Image>();
  faceImage->color = palette::kPanel;
  // Like the frame, the face must let taps through to the button on the overlay.
  faceImage->raycastTarget = false;

  // Small enough that its corners stay on the card as it turns.
  auto spin = ui::CreateUiObject("Spin", overlay);
  // Half the diagonal of a 440 square is about 311, less than the 426 from the centre to the
  // face's side. Upwards it reaches 60 + 311 = 371, well below the face's top at 606. A larger
  // size or offset needs the same check.
  ui::RectOf(spin)->Place({0.5f, 0.5f}, {440, 440}, {0, 60});
  auto spinImage = spin->AddComponent<ui::Image>();
  spinImage->color = palette::kItemEffectSpin;
  spinImage->raycastTarget = false;

  // The text boxes are 820 wide to stay within the 852 of the face; this one ends at 500 + 60 =
  // 560, under the top edge at 606.
  auto title = screen_layout::AddText(overlay, "Title", "", 64, {0.5f, 0.5f}, {820, 120}, {0, 500});
  title->color = palette::kItemEffectTitle;
  // Has the same centre as the turning square, which shows as a rim of 30 around the picture when
  // it is not turned.
  auto picture = screen_layout::AddImage(overlay, "ItemImage", {0.5f, 0.5f}, {380, 380}, {0, 60});
  auto name = screen_layout::AddText(overlay, "ItemName", "", 56, {0.5f, 0.5f}, {820, 110}, {0, -340});
  auto hint = screen_layout::AddText(overlay, "Hint", "タップして閉じる", 40, {0.5f, 0.5f}, {820, 80}, {0, -500});
  hint->color = palette::kHintText;
  // Hidden until the first "ShowOverlay" event. The root itself stays on, since the animator that
  // sends the event sits there.
  overlay->SetActive(false);

  auto animator = root->AddComponent<anim::Animator>();
  AddStates(*animator);
  root->AddComponent<ItemEffectOverlay>()->_overlay = overlay;

  auto effect = root->AddComponent<ItemEffect>();
  // ItemEffect skips a part that is not assigned, so a missed assignment here would show only as a
  // blank or still element.
  effect->m_ItemImage = picture;
  effect->m_ItemName = name;
  effect->m_ItemTitle = title;
  effect->m_SpinObject = ui::RectOf(spin);
  closeArea->onClick.AddListener([effect] {
    // The listener holds a reference that may have become empty, so it is resolved before the
    // call.
    if (auto* e = effect.Get()) e->StopAnimation();
  });
  return effect;
}
