/*
 * Answers the gacha scene's buttons with text messages. DrawGacha asks the gacha service for
 * results, OpenGachaDetail collects the table's rows from the master data, and gacha_texts words
 * both. Each text then goes through OpenMessage, which opens the popup and fits it.
 */
#include "home/gacha/gacha_controller.h"

#include <string>
#include <vector>

#include "base/log/log.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/gacha_service.h"
#include "core/services/master_data_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/message_fit.h"
#include "frame/popup/popup_message.h"
#include "home/gacha/gacha_texts.h"

namespace {

void OpenMessage(const std::string& text, const char* closedLog) {
  // The text is copied into the callback, but `closedLog` stays a bare pointer that is used when
  // the popup closes, so it must outlive the popup, as the class's constants do.
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [text, closedLog](engine::Ref<PopupMessage> popup) {
    popup->Init(text, [closedLog] { base::log::Info(closedLog); });
    FitMessageToText(*popup, text);
  });
}

}  // namespace

void GachaController::DrawGacha(int _count) {
  const auto results = SVC::Gacha()->GetGachaResults(gachaID, _count);
  const std::string log = gacha_texts::DrawLog(_count, results);
  OpenMessage(log, kDrawClosedLog);
}

void GachaController::OpenGachaDetail() {
  const auto master = SVC::MasterData()->MasterData;
  if (!master) {
    base::log::Warning("マスターデータの読み込み前のため排出確率を表示できません");
    return;
  }
  const GachaEntity gacha = PelbinExtensions::GetData(master->GachaList, gachaID);
  // A row's Id is that of the gacha it belongs to, so several rows can share it; they keep the
  // master data's order.
  std::vector<GachaDetailEntity> rows;
  for (const auto& row : master->GachaDetailList)
    if (row.Id == gacha.Id) rows.push_back(row);
  OpenMessage(gacha_texts::Rates(gacha, rows), kRatesClosedLog);
}
