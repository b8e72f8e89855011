/*
 * Adds the reward objects to the home canvas. The popup template and the item-get overlay are set
 * up before the login bonus, whose first check may open that popup and announce on that overlay.
 * The chest's component sits on a root object and drives the button, glow and label through
 * references handed to it here.
 */
#include "home/rewards/home_rewards.h"

#include "engine/awake_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/widgets/circle_anim_effect.h"
#include "frame/widgets/item_effect_gui.h"
#include "home/rewards/bonus_treasure.h"
#include "home/rewards/login_bonus.h"
#include "home/rewards/rewards_popups_gui.h"

namespace {

// Announcements show above the popup that grants them.
constexpr int kItemEffectSortingOrder = screen_layout::kPopupSortingOrder + 1;

void AddTreasureChest(const engine::Ref<engine::GameObject>& canvas) {
  // The right end of the home's top row, beside the settings and the exchange.
  auto root = ui::CreateUiObject("Treasure", canvas);
  ui::RectOf(root)->Place({1, 1}, {390, 170}, {-205, -290});

  // Centred on the same point as the chest picture: 170 against 130 units lets the glow reach 20
  // past it on each side.
  auto glow = screen_layout::AddImage(root, "Glow", {0, 0.5f}, {170, 170}, {70, 0});
  glow->color = palette::kRewardGlow;
  PelbinExtensions::SetTextureAsync(glow, "circle", nullptr);
  glow->Owner()->AddComponent<CircleAnimEffect>();

  auto chestImage = screen_layout::AddImage(root, "Chest", {0, 0.5f}, {130, 130}, {70, 0});
  chestImage->raycastTarget = true;
  PelbinExtensions::SetTextureAsync(chestImage, "treasure", nullptr);
  auto button = chestImage->Owner()->AddComponent<ui::Button>();
  screen_layout::SetClickSound(button, ButtonSoundType::buttontap);

  // Flush with the right end: the 250-wide label covers 140 to 390 of the root's width, clear of
  // the chest picture, which ends at 70 + 65 = 135.
  auto label = screen_layout::AddText(root, "Label", "", 32, {1, 0.5f}, {250, 80}, {-125, 0});
  auto chest = root->AddComponent<BonusTreasure>();
  // All three must be set before the component's Start, whose null checks would otherwise leave
  // the label, button and glow untouched.
  chest->_isReadyText = label;
  chest->_getButton = button;
  chest->_isGetEffect = glow->Owner();
  button->onClick.AddListener([chest] {
    if (auto* c = chest.Get()) c->GetBonusItem();
  });
}

}  // namespace

void AddHomeRewards(const engine::Ref<engine::GameObject>& canvas) {
  engine::AwakeBatch batch;
  RegisterRewardsPopupTemplates();
  CreateItemEffect(ui::CreateCanvas("ItemEffectCanvas", kItemEffectSortingOrder));
  AddTreasureChest(canvas);
  ui::CreateUiObject("LoginBonus", canvas)->AddComponent<LoginBonus>();
}
