/*
 * Decides whether the day's bonus is due and books it. Start runs LastLoginCheck, which stops at a
 * missing name, then at a date IsLoginBonusGet refuses. Past both it changes the record, saves it
 * once and only then opens the popup, passing the day number because the stored count may already
 * be back at 0.
 */
#include "home/rewards/login_bonus.h"

#include <algorithm>
#include <string>

#include "base/log/log.h"
#include "core/entities/player_data_entity.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "home/rewards/login_date.h"
#include "home/rewards/popup_login_bonus.h"
#include "home/settings/popup_name_setting.h"
#include "platform/analytics/analytics.h"
#include "player/player_record.h"

void LoginBonus::Start() { LastLoginCheck(); }

// A stored 0 gives day 1, 3 gives 4, and 4 or more gives 5; a negative count is lifted to 1.
int LoginBonus::BonusDay(int storedCount) { return std::clamp(storedCount + 1, 1, kCycleDays); }

bool LoginBonus::IsLoginBonusGet() const {
  const auto& stored = player_record::Record().LastLoginDate;
  if (stored.empty()) return true;
  const auto date = login_date::ParseShortDate(stored);
  if (!date) {
    base::log::Warning("最終ログイン日を読めないため未ログインとして扱います: " + stored);
    return true;
  }
  const auto now = base::DateTime::Now();
  // The stored date is a midnight, so equality with today's midnight is tested first; otherwise
  // today's own date would pass as earlier than now.
  if (*date == now.Date()) return false;
  return *date < now;
}

void LoginBonus::LastLoginCheck() {
  auto& record = player_record::Record();
  if (record.UserName.empty()) {
    base::log::Info("ユーザー名が未設定のため名前の入力を表示します");
    PelbinExtensions::Open<PopupNameSetting>(Popups::PopupNameSetting,
                                             [](engine::Ref<PopupNameSetting> popup) { popup->Init(); });
    // Nothing is recorded yet, so the day's bonus stays open for a later check.
    return;
  }
  base::log::Info("LastLoginDate:" + record.LastLoginDate);
  if (!IsLoginBonusGet()) return;

  record.LastLoginDate = login_date::ToShortDate(base::DateTime::Today());
  base::log::Info("ログイン日を記録しました:" + record.LastLoginDate);
  // Taken before the paper is added: analytics gets the count held before the bonus.
  const int papersBefore = record.Coin;
  const int day = BonusDay(record.ContinuousLoginCount);
  record.DiaryAdCount = kDailyVideoViews;
  // The day's items are saved with the day, so a game stopped before the popup loses none.
  record.Coin += 1;
  record.Stamina += 1;
  if (day == kCycleDays) record.Diamond += 1;
  // Day 5 pays the diamond and stores 0, so the next bonus day is 1 again.
  record.ContinuousLoginCount = day == kCycleDays ? 0 : day;
  player_record::SaveAndReflash();
  base::log::Info("ログインボーナス獲得:連続" + std::to_string(day) + "回目");

  PelbinExtensions::Open<PopupLoginBonus>(Popups::PopupLoginBonus,
                                          [day](engine::Ref<PopupLoginBonus> popup) { popup->Init(day); });
  platform::analytics::Send("CheatPaper", {{"ItemCount", papersBefore}});
}
