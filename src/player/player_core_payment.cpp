#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "player/player_core.h"
#include "player/playfab/playfab_core.h"

bool PlayerCore::PayDiamondConfirmed(int _count, std::function<void()> onPaid, std::function<void()> onRefused) {
  if (_awaitingPayment) {
    platform::log::Info("前の支払いの確認を待っています");
    return false;
  }
  if (_count < 1 || !CanPayDiamond(_count)) {
    platform::log::Warning("ダイヤの支払いを中止しました: " + std::to_string(_count) + "個 (有償 " +
                           std::to_string(PaidDiamond()) + "個 / 無償 " + std::to_string(LocalDiamond()) + "個)");
    return false;
  }
  const int fromPaid = std::min(std::max(0, PaidDiamond()), _count);
  const int fromFree = _count - fromPaid;
  auto purse = PlayFabCore::Instance();
  if (fromPaid < 1 || !purse) {
    PayDiamond_Local(_count);
    ReflashHeader();
    if (onPaid) onPaid();
    return true;
  }

  // The cache shows the payment at once; the free share is spent only once the server agrees.
  _awaitingPayment = true;
  purse->DiamondCount -= fromPaid;
  ReflashHeader();
  auto self = engine::RefTo(this);
  purse->SubtractUserVirtualCurrency(
      fromPaid,
      [self, fromFree, onPaid] {
        PlayerCore* core = self.Get();
        if (!core) return;
        core->_awaitingPayment = false;
        if (fromFree >= 1) core->PayDiamond_Local(fromFree);
        core->ReflashHeader();
        if (onPaid) onPaid();
      },
      [self, fromPaid, onRefused] {
        PlayerCore* core = self.Get();
        if (!core) return;
        core->_awaitingPayment = false;
        // Put back what the cache took; the balance read that follows a refusal sets it exactly.
        if (auto purse = PlayFabCore::Instance()) purse->DiamondCount += fromPaid;
        platform::log::Warning("有償ダイヤ" + std::to_string(fromPaid) + "個の消費がサーバーに断られました");
        core->ReflashHeader();
        if (onRefused) onRefused();
      });
  return true;
}
