#include "player/playfab/playfab_core.h"

#include <cctype>

#include "platform/backend/backend.h"
#include "platform/log/log.h"
#include "player/player_core.h"

namespace backend = platform::backend;

namespace {

// Runs `action` once, leaving the field empty.
template <class F, class... Args>
void RunAndClear(F& action, Args... args) {
  auto taken = std::move(action);
  action = nullptr;
  if (taken) taken(args...);
}

}  // namespace

void PlayFabCore::Awake() { KeepFirstComponent(); }

void PlayFabCore::GetUserInventory(std::function<void(int)> _successCB, std::function<void()> _errorCB) {
  _successIntAction = std::move(_successCB);
  _errorAction = std::move(_errorCB);
  platform::log::Info("インベントリの情報の取得開始");
  auto self = engine::RefTo(this);
  backend::Client().GetUserInventory(
      [self](const backend::Balances& balances) {
        if (self) self->OnInventory(balances);
      },
      [self](const backend::Error& error) {
        if (self) self->OnInventoryError(error);
      });
}

void PlayFabCore::AddUserVirtualCurrency(int _num, std::function<void()> _successCB, std::function<void()> _errorCB) {
  _successAction = std::move(_successCB);
  _errorAction = std::move(_errorCB);
  platform::log::Info("仮想通貨の追加開始");
  auto self = engine::RefTo(this);
  backend::Client().AddUserVirtualCurrency(
      _targetVirtualCurrencyCode, _num,
      [self](const backend::ModifyResult& result) {
        if (self) self->OnModified(result);
      },
      [self](const backend::Error& error) {
        if (self) self->OnModifyError(error);
      });
}

void PlayFabCore::SubtractUserVirtualCurrency(int _num, std::function<void()> _successCB,
                                              std::function<void()> _errorCB) {
  _successAction = std::move(_successCB);
  _errorAction = std::move(_errorCB);
  platform::log::Info("仮想通貨の減額開始");
  auto self = engine::RefTo(this);
  backend::Client().SubtractUserVirtualCurrency(
      _targetVirtualCurrencyCode, _num,
      [self](const backend::ModifyResult& result) {
        if (self) self->OnModified(result);
      },
      [self](const backend::Error& error) {
        if (!self) return;
        self->OnModifyError(error);
        self->ReadBalanceAgain();
      });
}

int PlayFabCore::TakeBalances(const backend::Balances& balances) {
  platform::log::Info("インベントリの情報の取得に成功");
  int diamonds = 0;
  for (const auto& [code, amount] : balances) {
    platform::log::Info("仮想通貨 " + code + " : " + std::to_string(amount));
    if (code == _targetVirtualCurrencyCode) {
      DiamondCount = amount;
      diamonds = amount;
    }
  }
  return diamonds;
}

void PlayFabCore::OnInventory(const backend::Balances& balances) {
  const int diamonds = TakeBalances(balances);
  RunAndClear(_successIntAction, diamonds);
}

void PlayFabCore::OnInventoryError(const backend::Error& error) {
  platform::log::Error("インベントリの情報の取得に失敗\n" + error.Report());
  RunAndClear(_errorAction);
}

void PlayFabCore::OnModified(const backend::ModifyResult& result) {
  platform::log::Info("仮想通貨の追加に成功");
  platform::log::Info("変更した仮想通貨のコード : " + result.code);
  platform::log::Info("変更後の残高 : " + std::to_string(result.balance));
  platform::log::Info("加算額 : " + std::to_string(result.change));
  DiamondCount = result.balance;
  RunAndClear(_successAction);
}

void PlayFabCore::OnModifyError(const backend::Error& error) {
  platform::log::Error("仮想通貨の追加に失敗\n" + error.Report());
  RunAndClear(_errorAction);
}

void PlayFabCore::ReadBalanceAgain() {
  // A read of its own: the pending callbacks of other requests are left alone.
  auto self = engine::RefTo(this);
  backend::Client().GetUserInventory(
      [self](const backend::Balances& balances) {
        if (!self) return;
        self->TakeBalances(balances);
        if (auto header = PlayerCore::Instance()) header->ReflashHeader();
      },
      [](const backend::Error& error) { platform::log::Error("インベントリの情報の取得に失敗\n" + error.Report()); });
}

#ifdef LEXIQUOR_DEVELOPER_BUILD
void PlayFabCore::DebugCheck(char key) {
  constexpr int kStep = 10;
  switch (std::toupper(static_cast<unsigned char>(key))) {
    case 'P': AddUserVirtualCurrency(kStep, [] { platform::log::Info("仮想通貨 追加成功しました!"); }); break;
    case 'O': SubtractUserVirtualCurrency(kStep, [] { platform::log::Info("仮想通貨 減算成功しました!"); }); break;
    case 'I':
      GetUserInventory([](int total) { platform::log::Info("仮想通貨を取得しました:合計数" + std::to_string(total)); });
      break;
    default: break;
  }
}
#endif
