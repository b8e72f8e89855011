/*
 * Builds the login-bonus popup as a template: a frame, its texts, a row of day slots and the close
 * button. What Init later fills or binds (stamps, progress line, close button) is handed to the
 * PopupLoginBonus component on the frame's root. The number of slots follows
 * LoginBonus::kCycleDays, while the positions and the reward text are written for five days.
 */
#include "home/rewards/rewards_popups_gui.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/frame_popups_gui.h"
#include "home/rewards/login_bonus.h"
#include "home/rewards/popup_login_bonus.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// Slots are 160 wide, so this leaves a gap of 12; five of them span 4 * 172 + 160 = 848 of the
// row's 900.
constexpr float kSlotStep = 172;

engine::Ref<ui::Image> AddPicture(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                  const std::string& texture, ui::Vec2 size, ui::Vec2 position) {
  auto image = AddImage(parent, name, {0.5f, 0.5f}, size, position);
  PelbinExtensions::SetTextureAsync(image, texture, nullptr);
  return image;
}

// Day `day` of the cycle: its reward's picture and "n回目" on a round slot, with the stamp that
// marks a day reached.
engine::Ref<engine::GameObject> AddDay(const engine::Ref<engine::GameObject>& row, int day) {
  const bool fifth = day == LoginBonus::kCycleDays;
  auto slot = ui::CreateUiObject("Day" + std::to_string(day), row);
  // Day 3 is the middle: day 1 lies at -2 * 172 = -344, day 3 at 0, day 5 at 344. The 3 centres
  // the row for a five-day cycle only.
  ui::RectOf(slot)->Place({0.5f, 0.5f}, {160, 220}, {(static_cast<float>(day) - 3) * kSlotStep, 0});
  auto disc = AddPicture(slot, "Slot", "circle", {156, 156}, {0, 26});
  disc->color = fifth ? palette::kBonusFifthSlot : palette::kBonusSlot;
  AddPicture(slot, "Reward", fifth ? "diamond" : "paper", {96, 96}, {0, 26});
  auto label = AddText(slot, "Label", std::to_string(day) + "回目", 34, {0.5f, 0}, {160, 50}, {0, 25});
  if (fifth) label->color = palette::kBonusHeading;
  // The stamp shares its centre with the disc and the picture, and its object alone is returned,
  // so Init can show or hide it without touching the slot.
  return AddPicture(slot, "Stamp", "stamp", {150, 150}, {0, 26})->Owner();
}

engine::Ref<engine::GameObject> BuildLoginBonus() {
  auto frame = screen_layout::CreateFrame(PopupAddress(Popups::PopupLoginBonus), {960, 1180});
  auto title = AddText(frame.panel, "Title", "ログインボーナス", 64, {0.5f, 1}, {800, 120}, {0, -100});
  title->color = palette::kBonusHeading;
  AddText(frame.panel, "Rewards", "毎日のログインで\nカンニングペーパー1枚とライフ1個\n5回目には宝石1個も!", 38,
          {0.5f, 1}, {860, 190}, {0, -275});

  auto row = ui::CreateUiObject("Days", frame.panel);
  ui::RectOf(row)->Place({0.5f, 1}, {900, 220}, {0, -520});
  auto popup = frame.root->AddComponent<PopupLoginBonus>();
  // The order matters: Init treats index 0 as day 1.
  for (int day = 1; day <= LoginBonus::kCycleDays; ++day) popup->_bonusImages.push_back(AddDay(row, day));

  popup->_continuasBonusText = AddText(frame.panel, "Progress", "", 52, {0.5f, 0}, {860, 170}, {0, 360});
  popup->_continuasBonusText->color = palette::kBonusHeading;
  popup->_btnClose =
      AddButton(frame.panel, "Close", "閉じる", {0.5f, 0}, metrics::kPopupButton, {0, 130}, palette::kAccept).button;
  screen_layout::SetClickSound(popup->_btnClose, ButtonSoundType::buttonclose);
  return frame.root;
}

}  // namespace

void RegisterRewardsPopupTemplates() { RegisterPopupTemplateOnce(Popups::PopupLoginBonus, BuildLoginBonus); }
