#pragma once

#include <functional>
#include <string>

#include "core/root/persistent_singleton.h"
#include "platform/backend/backend_types.h"
#include "platform/backend/settings.h"

// The persistent client of the back-end's diamond purse: it caches the paid diamonds as
// DiamondCount. Each request keeps its own callbacks, whatever else is sent before it answers.
class PlayFabCore : public PersistentSingleton<PlayFabCore> {
 public:
  // Reads the balances; the callback gets the diamond balance (0 when the purse has none).
  void GetUserInventory(std::function<void(int)> _successCB = {}, std::function<void()> _errorCB = {});
  void AddUserVirtualCurrency(int _num, std::function<void()> _successCB = {}, std::function<void()> _errorCB = {});
  void SubtractUserVirtualCurrency(int _num, std::function<void()> _successCB = {},
                                   std::function<void()> _errorCB = {});
  // As above, under `requestId`, which the server applies at most once. When the server cannot
  // be reached, whether it took the request is unknown: the same request is sent again after
  // growing delays, and no callback runs until an answer comes.
  void SubtractUserVirtualCurrency(int _num, const std::string& requestId, std::function<void()> _successCB,
                                   std::function<void()> _errorCB);
  int GetPaidDiamond() const { return DiamondCount; }
#ifdef LEXIQUOR_DEVELOPER_BUILD
  // Developer keys: P adds 10, O subtracts 10, I reads the balance.
  void DebugCheck(char key);
#endif

  // Cached balance of the diamond currency; 0 until the first read.
  int DiamondCount = 0;

 protected:
  void Awake() override;

 private:
  void SendSubtraction(int amount, const std::string& requestId, std::function<void()> onSuccess,
                       std::function<void()> onError, int failures);
  void OnModified(const platform::backend::ModifyResult& result);
  static void LogModifyError(const platform::backend::Error& error);
  // Logs the balances and takes the diamond balance into DiamondCount; gives it, 0 when absent.
  int TakeBalances(const platform::backend::Balances& balances);
  // After a refused subtraction the cache (already lowered by the payer) is read again.
  void ReadBalanceAgain();

  std::string _targetVirtualCurrencyCode = platform::backend::TitleSettings::Current().currencyCode;
};
