/*
 * Fills the certificate from the player's record and passes its share button on to the header.
 * Init sets the texts and has UpdateNinteisho choose the background for the grade, while SNSShare
 * only starts the screenshot routine of PlayerCore.
 */
#include "player/header/popup_rank.h"

#include <string>

#include "base/log/log.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "player/header/rank_tables.h"
#include "player/player_core.h"

void PopupRank::Init(std::function<void()> _action) {
  const auto& record = *SVC::PlayerData()->Main;
  if (_nameText) _nameText->text = record.UserName + "殿";
  if (record.Exp != 0) {
    const int grade = GradeOf(record.Exp);
    if (_rankText) _rankText->text = std::to_string(grade) + "級";
    UpdateNinteisho(grade);
  } else {
    BeginClose();
    // GradeOf(0) is 101, which selects background 0, so the popup still has a picture until it is
    // gone.
    UpdateNinteisho(GradeOf(0));
  }
  if (_action && _btnClose) _btnClose->onClick.AddListener(std::move(_action));
}

void PopupRank::UpdateNinteisho(int _rank) {
  const auto background = PelbinExtensions::GetIfEnable(_rankBG, RankBackgroundIndex(_rank));
  // When no sprite is found for the index, the image keeps the one it has.
  if (_targetImage && background) _targetImage->sprite = *background;
}

void PopupRank::SNSShare() {
  if (auto header = PlayerCore::Instance()) {
    header->StartScreenShot();
    return;
  }
  base::log::Warning("ヘッダーがないためスクリーンショットを共有できません");
}
