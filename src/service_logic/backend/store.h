#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service_logic/backend/store_types.h"

namespace service_logic::sql {
class Database;
}

namespace service_logic::backend {

struct Account {
  std::string playerId;
  std::string customId;
  std::int64_t createdAt = 0;  // Unix seconds, universal time
};

// The back-end's records in one database, an SQLite file or PostgreSQL: accounts, their purses
// and the payments made with a request id. Several connections, in one process or several, on
// one machine or several, may share it: every write is one transaction that takes the write lock
// first, so a process that dies mid-write leaves the last committed state, and a commit is on
// disk before it returns (SQLite runs with synchronous=FULL). A lock that another connection holds past
// the busy timeout gives the error "DatabaseBusy"; other failures of the database give "DatabaseError". One connection
// is used by one thread at a time.
class Store {
 public:
  enum class OpenMode { CreateIfMissing, ExistingOnly };

  Store();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens the database at `location`, a PostgreSQL connection string or an SQLite file (with its
  // folder, when creating), and makes sure the tables exist.
  std::optional<Error> Open(const std::filesystem::path& location, OpenMode mode);
  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  // Records `titleId` as the database's title when it has none; an error when it serves
  // another title.
  std::optional<Error> ClaimTitle(const std::string& titleId);

  // The account of `customId`. When there is none and `createAccount` is set, creates it
  // under `newPlayerId` with a purse of `currency` holding `initialBalance`.
  Outcome<LoginResult> Login(const std::string& customId, bool createAccount, const std::string& newPlayerId,
                             const std::string& currency, int initialBalance, std::int64_t createdAt);

  // The player id of the account of `customId`.
  Outcome<std::string> PlayerIdOf(const std::string& customId);
  // Files the account of custom id `from` under `to` instead, unless `to` has one already.
  // Whether an account moved.
  Outcome<bool> MoveAccount(const std::string& from, const std::string& to);

  // The account whose player id or custom id is `id` (the player id wins a tie).
  Outcome<Account> FindAccount(const std::string& id);
  // The accounts whose custom id starts with `code`, compared without regard to ASCII case,
  // oldest first. The settings show a player the first 8 characters of the identity.
  Outcome<std::vector<Account>> FindAccountsByCode(const std::string& code);

  Outcome<Balances> ReadBalances(const std::string& playerId);

  // Adds `delta` (negative to subtract) to the player's balance of `currency`. Refused, with
  // nothing changed, when the balance would go below zero or past the int range. A change with
  // a `requestId` is recorded under it in the same transaction: a repeat of the id answers the
  // first change's result and changes nothing, and an id settled as not applied is refused
  // with "PaymentVoided".
  Outcome<ModifyResult> ChangeBalance(const std::string& playerId, const std::string& currency, int delta,
                                      const std::string& requestId = "");
  // Whether the change of `requestId` was applied to the player's purse. When it was not, the
  // id is voided at once, so that a copy of the request still on its way never applies.
  Outcome<bool> SettlePayment(const std::string& playerId, const std::string& requestId);

 private:
  Error DatabaseError(const std::string& doing) const;

  std::unique_ptr<sql::Database> db_;
};

}  // namespace service_logic::backend
