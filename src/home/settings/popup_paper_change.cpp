/*
 * Trades ten of the record's `Coin` for one `Stamina` and saves at once; with fewer than ten it
 * changes nothing and offers the shop instead.
 */
#include "home/settings/popup_paper_change.h"

#include "base/log/log.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "frame/widgets/item_effect.h"
#include "platform/analytics/analytics.h"
#include "player/player_core.h"

void PopupPaperChange::BuyLife() {
  const auto playerData = SVC::PlayerData();
  auto& record = *playerData->Main;
  if (record.Coin < kPapersPerLife) {
    auto self = engine::RefTo(this);
    PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [self](engine::Ref<PopupMessage> popup) {
      // Runs when the player answers, perhaps after this popup is gone, hence the test of `self`.
      popup->Init("カンニングペーパーが足りません\nショップへ行きますか？", [self] {
        SVC::Scene()->LoadScene(Scenes::Shop);
        if (self) engine::Destroy(self->Owner());
      });
    });
    return;
  }
  // Both sides change before the one save, so the stored record has the whole trade: 3 lives and
  // 12 papers become 4 and 2.
  record.Stamina += 1;
  record.Coin -= kPapersPerLife;
  playerData->SavePlayerData();
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
  if (auto effect = ItemEffect::main)
    effect->PlayAnimation("life", "ライフ1個", "アイテム獲得", [] { base::log::Info("演出終了"); });
  platform::analytics::Send("CheatPaper", {{"LifeConversion", true}});
}
