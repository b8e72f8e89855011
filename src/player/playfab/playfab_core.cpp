/*
 * Sends the reads and changes of the diamond balance to the back-end and keeps the answers in
 * DiamondCount. Reads go through TakeBalances, which also redraws the header; additions and
 * subtractions go through OnModified, which leaves the redraw to the caller's callback. A
 * subtraction with a request id is sent again while the server cannot be reached; another refusal
 * is reported to the caller and then the balance is read again. The answers hold a reference to
 * this component and do nothing once it is gone.
 */
#include "player/playfab/playfab_core.h"

#include <cctype>

#include "base/log/log.h"
#include "platform/backend/backend.h"
#include "player/player_core.h"
#include "player/playfab/retry_delay.h"

namespace backend = platform::backend;

namespace {

constexpr const char* kRetryPayment = "RetryPayment";

void LogInventoryError(const backend::Error& error) {
  base::log::Error("インベントリの情報の取得に失敗\n" + error.Report());
}

}  // namespace

void PlayFabCore::Awake() { KeepFirstComponent(); }

// The callbacks travel with their own request, so a request sent meanwhile never takes them.
void PlayFabCore::GetUserInventory(std::function<void(int)> _successCB, std::function<void()> _errorCB) {
  base::log::Info("インベントリの情報の取得開始");
  auto self = engine::RefTo(this);
  backend::Client().GetUserInventory(
      [self, onSuccess = std::move(_successCB)](const backend::Balances& balances) {
        if (!self) return;
        const int diamonds = self->TakeBalances(balances);
        if (onSuccess) onSuccess(diamonds);
      },
      [self, onError = std::move(_errorCB)](const backend::Error& error) {
        if (!self) return;
        LogInventoryError(error);
        if (onError) onError();
      });
}

void PlayFabCore::AddUserVirtualCurrency(int _num, std::function<void()> _successCB, std::function<void()> _errorCB) {
  base::log::Info("仮想通貨の追加開始");
  auto self = engine::RefTo(this);
  backend::Client().AddUserVirtualCurrency(
      _targetVirtualCurrencyCode, _num,
      [self, onSuccess = std::move(_successCB)](const backend::ModifyResult& result) {
        if (!self) return;
        // The cache is set before the callback runs, so a callback that calls GetPaidDiamond gets
        // the new balance.
        self->OnModified(result);
        if (onSuccess) onSuccess();
      },
      [self, onError = std::move(_errorCB)](const backend::Error& error) {
        if (!self) return;
        LogModifyError(error);
        if (onError) onError();
      });
}

void PlayFabCore::SubtractUserVirtualCurrency(int _num, std::function<void()> _successCB,
                                              std::function<void()> _errorCB) {
  SubtractUserVirtualCurrency(_num, "", std::move(_successCB), std::move(_errorCB));
}

void PlayFabCore::SubtractUserVirtualCurrency(int _num, const std::string& requestId, std::function<void()> _successCB,
                                              std::function<void()> _errorCB) {
  base::log::Info("仮想通貨の減額開始");
  SendSubtraction(_num, requestId, std::move(_successCB), std::move(_errorCB), 0);
}

void PlayFabCore::SendSubtraction(int amount, const std::string& requestId, std::function<void()> onSuccess,
                                  std::function<void()> onError, int failures) {
  // The callbacks are copied into the answers, not moved, because the failure path must still hold
  // both of them for the next try.
  auto self = engine::RefTo(this);
  backend::Client().SubtractUserVirtualCurrency(
      _targetVirtualCurrencyCode, amount, requestId,
      [self, onSuccess](const backend::ModifyResult& result) {
        if (!self) return;
        self->OnModified(result);
        if (onSuccess) onSuccess();
      },
      [self, amount, requestId, onSuccess, onError, failures](const backend::Error& error) {
        if (!self) return;
        LogModifyError(error);
        // Only a request with an id is repeated: the server applies an id at most once, so a try
        // whose answer was lost cannot be charged twice. Without an id the failure goes straight
        // to onError.
        if (!requestId.empty() && error.code == backend::errors::kServerUnreachable) {
          // `failures` counts the tries before this one, so the first failure passes 1 and waits 2
          // s, the third waits 8 s, and from the sixth on the wait is 60 s.
          const int delay = BackendRetryDelaySeconds(failures + 1);
          base::log::Info("仮想通貨の減額を" + std::to_string(delay) + "秒後にやり直します");
          // Neither callback runs during the wait, so PlayerCore::PayDiamondConfirmed keeps
          // refusing further purchases until an answer comes.
          self->Invoke(kRetryPayment, delay, [self, amount, requestId, onSuccess, onError, failures] {
            if (self) self->SendSubtraction(amount, requestId, onSuccess, onError, failures + 1);
          });
          return;
        }
        // The callback comes before the read because the payer puts its share back into
        // DiamondCount there. With 50 cached and 30 being paid, the cache went down to 20, onError
        // brings it to 50, and the read then sets the server's figure. After the read, the same 30
        // would be added to a balance that is already right.
        if (onError) onError();
        self->ReadBalanceAgain();
      });
}

int PlayFabCore::TakeBalances(const backend::Balances& balances) {
  base::log::Info("インベントリの情報の取得に成功");
  // Stays 0 when no code matches; DiamondCount then keeps its earlier value.
  int diamonds = 0;
  for (const auto& [code, amount] : balances) {
    base::log::Info("仮想通貨 " + code + " : " + std::to_string(amount));
    if (code == _targetVirtualCurrencyCode) {
      DiamondCount = amount;
      diamonds = amount;
    }
  }
  // Whenever a balance arrives, the header shows it.
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
  return diamonds;
}

void PlayFabCore::OnModified(const backend::ModifyResult& result) {
  base::log::Info("仮想通貨の追加に成功");
  base::log::Info("変更した仮想通貨のコード : " + result.code);
  base::log::Info("変更後の残高 : " + std::to_string(result.balance));
  base::log::Info("加算額 : " + std::to_string(result.change));
  // Takes the balance the server reports instead of applying the change, since a payer may have
  // lowered the cache already.
  DiamondCount = result.balance;
}

void PlayFabCore::LogModifyError(const backend::Error& error) {
  base::log::Error("仮想通貨の追加に失敗\n" + error.Report());
}

// On success TakeBalances also redraws the header. A failed read is only logged, and the cache
// stays as the payer's callback left it.
void PlayFabCore::ReadBalanceAgain() {
  auto self = engine::RefTo(this);
  backend::Client().GetUserInventory(
      [self](const backend::Balances& balances) {
        if (!self) return;
        self->TakeBalances(balances);
      },
      LogInventoryError);
}

#ifdef LEXIQUOR_DEVELOPER_BUILD
void PlayFabCore::DebugCheck(char key) {
  constexpr int kStep = 10;
  // The cast is needed because std::toupper is undefined for a negative char.
  switch (std::toupper(static_cast<unsigned char>(key))) {
    case 'P': AddUserVirtualCurrency(kStep, [] { base::log::Info("仮想通貨 追加成功しました!"); }); break;
    case 'O': SubtractUserVirtualCurrency(kStep, [] { base::log::Info("仮想通貨 減算成功しました!"); }); break;
    case 'I':
      GetUserInventory([](int total) { base::log::Info("仮想通貨を取得しました:合計数" + std::to_string(total)); });
      break;
    default: break;
  }
}
#endif
