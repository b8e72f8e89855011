/*
 * Runs the chest from one stored value, the record's last collection time, held against the local
 * clock. Start sets the first look through CheckTime and leaves a once-a-second loop running. A
 * tap leads from the offer to the video to GrantReward, which stores a new time and calls
 * CheckTime to lock the chest again.
 */
#include "home/rewards/bonus_treasure.h"

#include "base/log/log.h"
#include "core/entities/player_data_entity.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "home/rewards/reward_player.h"
#include "player/player_record.h"

namespace {

constexpr double kCooldownHours = 1.0;

base::DateTime Collected() { return player_record::Record().TreasureBonusGetTime; }

}  // namespace

bool BonusTreasure::IsCooling(base::DateTime got, base::DateTime now) {
  // The minimum date is ruled out first, so a chest never collected is ready. 3599 seconds after
  // collection is just under 1.0 hours and still cools; 3600 is ready.
  return got != base::DateTime::MinValue() && now.SecondsSince(got) / 3600.0 < kCooldownHours;
}

std::string BonusTreasure::CountdownText(base::DateTime got, base::DateTime now) {
  // Integer division drops the fraction of a second; 754 seconds left give 754 / 60 % 60 = 12 and
  // 754 % 60 = 34, so the label reads "あと12分34秒".
  const long long left = got.AddHours(kCooldownHours).TicksSince(now) / base::DateTime::kTicksPerSecond;
  return "あと" + std::to_string(left / 60 % 60) + "分" + std::to_string(left % 60) + "秒";
}

void BonusTreasure::Start() {
  CheckTime();
  StartCoroutine(Countdown());
}

void BonusTreasure::CheckTime() {
  const auto got = Collected();
  base::log::Info("前回視聴したのは:" + got.ToRecordText());
  const auto now = base::DateTime::Now();
  if (!IsCooling(got, now)) {
    ShowReady();
    return;
  }
  if (_isReadyText) _isReadyText->text = CountdownText(got, now);
  if (_getButton) _getButton->interactable = false;
  if (_isGetEffect) _isGetEffect->SetActive(false);
  _isCountdownSet = true;
}

void BonusTreasure::ShowReady() {
  if (_isReadyText) _isReadyText->text = "宝箱";
  if (_getButton) _getButton->interactable = true;
  if (_isGetEffect) _isGetEffect->SetActive(true);
}

engine::Routine BonusTreasure::Countdown() {
  while (true) {
    // A chest that starts ready skips the wait on the first pass only: the flag is set below, and
    // without it the loop would spin without yielding.
    if (_isCountdownSet) co_await engine::Seconds(1);
    const auto got = Collected();
    const auto now = base::DateTime::Now();
    if (_isReadyText) _isReadyText->text = CountdownText(got, now);
    if (!IsCooling(got, now)) {
      _isCountdownSet = true;
      ShowReady();
    }
  }
}

void BonusTreasure::GetBonusItem() {
  auto self = engine::RefTo(this);
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [self](engine::Ref<PopupMessage> offer) {
    offer->Init("CMを見て\nカンニングペーパー1枚を\n獲得する?",
                [self] { player_record::ShowVideo("BonusTreasure", [self] { GrantReward(self); }); });
  });
}

void BonusTreasure::GrantReward(engine::Ref<BonusTreasure> chest) {
  // A second offer opened before the first reward came must not grant the same hour again.
  if (IsCooling(Collected(), base::DateTime::Now())) {
    base::log::Warning("宝箱はまだ準備中のため報酬はありません");
    reward_player::PlayMainMusic();
    return;
  }
  reward_player::Announce("paper", "カンニングペーパー1枚", "ボーナス報酬", "ボーナス報酬獲得");
  auto& record = player_record::Record();
  record.Coin += 1;
  // Must be stored before CheckTime, which reads it back to decide that the chest cools.
  record.TreasureBonusGetTime = base::DateTime::Now();
  player_record::SaveAndReflash();
  if (chest) chest->CheckTime();
  reward_player::PlayMainMusic();
}
