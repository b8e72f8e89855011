#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "service_logic/backend/store.h"
#include "service_logic/backend/store_types.h"

// The back-end's operations over its Store, one function of the caller and the JSON arguments:
// the game's own client runs it on its worker, the server behind its routes.
namespace service_logic::backend {

inline constexpr int kMaxCustomIdLength = 100;

// The title the database serves, the code of its diamond currency and the balance a new account
// starts with, unless the game's settings say otherwise.
inline constexpr const char* kDefaultTitleId = "LEXIQUOR";
inline constexpr const char* kDefaultCurrencyCode = "DI";
inline constexpr int kDefaultInitialBalance = 0;

namespace operations {
inline constexpr const char* kLoginWithCustomId = "LoginWithCustomId";
inline constexpr const char* kGetUserInventory = "GetUserInventory";
inline constexpr const char* kSubtractUserVirtualCurrency = "SubtractUserVirtualCurrency";
inline constexpr const char* kSettlePayment = "SettlePayment";
inline constexpr const char* kAddUserVirtualCurrency = "AddUserVirtualCurrency";
inline constexpr const char* kAll[] = {kLoginWithCustomId, kGetUserInventory, kSubtractUserVirtualCurrency,
                                       kSettlePayment, kAddUserVirtualCurrency};
}  // namespace operations

// The store at one path, opened at first use and checked to serve the title asked for.
class TitledStore {
 public:
  explicit TitledStore(std::filesystem::path file) : file_(std::move(file)) {}

  std::optional<Error> Ready(const std::string& titleId);
  Store& Records() { return store_; }

 private:
  std::filesystem::path file_;
  Store store_;
  std::string claimedTitle_;
};

// What the side that runs the handler decides.
struct BackendRules {
  std::string titleId = kDefaultTitleId;
  std::string currencyCode = kDefaultCurrencyCode;
  int initialBalance = kDefaultInitialBalance;
  // AddUserVirtualCurrency is served (developer builds; the server's developer flag), else "NotAllowed".
  bool allowAdd = false;
  // The key an account is filed under for a custom id; the custom id itself when empty.
  std::function<std::string(const std::string&)> accountKeyOf;
  // A login's custom id must give the caller's key (the server's session owner), else "NotAllowed".
  bool loginMustMatchCaller = false;
};

struct BackendRequest {
  std::string operation;  // one of operations::kAll
  nlohmann::json arguments;
  // The caller's account key: the custom id logged in (the game's client, "" before a login) or
  // the session's owner key (the server).
  std::string caller;
  std::string newPlayerId;  // the player id of an account that a login creates
};

// Arguments, by operation:
//   LoginWithCustomId {"customId", "createAccount"} -> {"playFabId", "newlyCreated"}
//   GetUserInventory {} -> {"balances": {CODE: N}}
//   SubtractUserVirtualCurrency {"code", "amount", "requestId" (optional)} -> {"code", "balance", "change"}
//   SettlePayment {"requestId"} -> {"applied"}
//   AddUserVirtualCurrency {"code", "amount"} -> {"code", "balance", "change"}
// The arguments are checked before the store is touched.
Outcome<nlohmann::json> HandleBackendRequest(TitledStore& store, const BackendRules& rules,
                                             const BackendRequest& request);

// The account key a login's arguments name, "" when they name none.
std::string LoginAccountKey(const BackendRules& rules, const nlohmann::json& arguments);

}  // namespace service_logic::backend
