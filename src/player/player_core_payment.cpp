#include <algorithm>
#include <string>

#include "base/log/log.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "engine/random.h"
#include "platform/save/save_file.h"
#include "player/pending_payment.h"
#include "player/player_core.h"
#include "player/playfab/playfab_core.h"

namespace {

void RefreshHeader() {
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
}

}  // namespace

bool PlayerCore::PayDiamondConfirmed(int _count, pending_payment::Goods goods, std::function<void()> onPaid,
                                     std::function<void()> onRefused) {
  if (_awaitingPayment || pending_payment::InFlight()) {
    base::log::Info("前の支払いの確認を待っています");
    return false;
  }
  if (_count < 1 || !CanPayDiamond(_count)) {
    base::log::Warning("ダイヤの支払いを中止しました: " + std::to_string(_count) + "個 (有償 " +
                       std::to_string(PaidDiamond()) + "個 / 無償 " + std::to_string(LocalDiamond()) + "個)");
    return false;
  }
  const int fromPaid = std::min(std::max(0, PaidDiamond()), _count);
  const int fromFree = _count - fromPaid;
  auto purse = PlayFabCore::Instance();
  if (fromPaid < 1 || !purse) {
    // One save holds the goods and the spent diamonds.
    auto data = SVC::PlayerData();
    data->Main->Diamond -= _count;
    data->Main->Stamina += goods.stamina;
    data->Main->Coin += goods.coin;
    if (goods.applyPlan) goods.applyPlan();
    data->SavePlayerData();
    base::log::Info("無償ダイヤ" + std::to_string(_count) + "個を消費しました");
    ReflashHeader();
    if (onPaid) onPaid();
    return true;
  }
  if (pending_payment::Load()) {
    // An earlier run's payment is settled at login before another one is recorded.
    base::log::Info("前の支払いの確認を待っています");
    return false;
  }

  // The goods, the free share and the record of the payment reach the disk before the server
  // is asked, so that a stop at any moment leaves something the next login can settle.
  pending_payment::Entry entry;
  entry.requestId = engine::Guid::NewGuid();
  entry.paid = fromPaid;
  entry.free = fromFree;
  pending_payment::GrantAndRecord(entry, goods);
  if (!platform::save::WaitForPendingWrites())
    base::log::Warning("支払いの記録の保存に失敗しました。次回のログインで確認します");
  if (fromFree >= 1) base::log::Info("無償ダイヤ" + std::to_string(fromFree) + "個を消費しました");

  _awaitingPayment = true;
  pending_payment::SetInFlight(true);
  purse->DiamondCount -= fromPaid;
  ReflashHeader();
  auto self = engine::RefTo(this);
  purse->SubtractUserVirtualCurrency(
      fromPaid, entry.requestId,
      [self, onPaid] {
        pending_payment::SetInFlight(false);
        pending_payment::Keep();
        if (PlayerCore* core = self.Get()) core->_awaitingPayment = false;
        RefreshHeader();
        if (onPaid) onPaid();
      },
      [self, entry, onRefused] {
        pending_payment::SetInFlight(false);
        pending_payment::TakeBack(entry);
        // Put back what the cache took; the balance read that follows a refusal sets it exactly.
        if (auto wallet = PlayFabCore::Instance()) wallet->DiamondCount += entry.paid;
        base::log::Warning("有償ダイヤ" + std::to_string(entry.paid) + "個の消費がサーバーに断られました");
        if (PlayerCore* core = self.Get()) core->_awaitingPayment = false;
        RefreshHeader();
        if (onRefused) onRefused();
      });
  return true;
}
