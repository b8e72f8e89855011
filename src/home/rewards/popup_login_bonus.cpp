/*
 * Shows a bonus the caller has already booked: Init displays the day and announces the items, but
 * adds nothing to the record. The one grant here is the extra paper, reached from the close button
 * through OfferVideo, an accepted offer and the video to GrantVideoPaper.
 */
#include "home/rewards/popup_login_bonus.h"

#include <string>

#include "cloud/backup/player_data_backup.h"
#include "core/entities/player_data_entity.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "home/rewards/login_bonus.h"
#include "home/rewards/reward_player.h"
#include "player/player_record.h"

namespace {

constexpr const char* kPaperName = "カンニングペーパー1枚";
constexpr const char* kBonusTitle = "ログインボーナス";
constexpr const char* kPaperLog = "カンニングペーパーを獲得";

void GrantVideoPaper() {
  reward_player::Announce("paper", kPaperName, kBonusTitle, kPaperLog);
  player_record::Record().Coin += 1;
  player_record::SaveAndReflash();
  reward_player::PlayMainMusic();
}

}  // namespace

std::string PopupLoginBonus::ProgressText(int n) {
  // Day 3 leaves 5 - 3 = 2 more logins; day 5 has nothing left to count.
  if (n >= LoginBonus::kCycleDays) return "ボーナス獲得!";
  return "あと" + std::to_string(LoginBonus::kCycleDays - n) + "回ログインで\nボーナス獲得!";
}

void PopupLoginBonus::Init(int _logincount) {
  const int n = _logincount;
  if (_continuasBonusText) _continuasBonusText->text = ProgressText(n);
  reward_player::Announce("paper", kPaperName, kBonusTitle, kPaperLog);
  if (n >= LoginBonus::kCycleDays) reward_player::Announce("diamond", "宝石1個", "連続ログインボーナス", "宝石を獲得");
  player_record::ReflashHeader();
  // Each mark is set either way, so the state the template left it in does not matter: for day 3,
  // indexes 0 to 2 are shown, 3 and 4 hidden.
  for (size_t i = 0; i < _bonusImages.size(); ++i)
    if (_bonusImages[i]) _bonusImages[i]->SetActive(static_cast<int>(i) < n);
  if (_btnClose) _btnClose->onClick.AddListener(&PopupLoginBonus::OfferVideo);
  if (auto* backup = PlayerDataBackup::main.Get()) backup->SendBackUpData();
}

void PopupLoginBonus::OfferVideo() {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [](engine::Ref<PopupMessage> offer) {
    offer->Init("CMを見て\nさらにもう1つ\nカンニングペーパーを獲得する?",
                [] { player_record::ShowVideo("LoginBonus", GrantVideoPaper); });
    offer->OnCancel = [] {};
  });
}
