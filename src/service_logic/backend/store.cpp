/*
 * Keeps accounts, their purses and a ledger of payments in an SQLite or PostgreSQL database. Open
 * must succeed before the other operations, which use db_ directly; ClaimTitle then ties the
 * database to one title. A login maps a custom id to a player id, and purses and payments hang on
 * that player id. Operations that change data look up and write inside one WriteTransaction and
 * succeed only after its Commit. ChangeBalance and SettlePayment share the payments table:
 * whichever records a request id first decides whether that request counts as applied.
 */
#include "service_logic/backend/store.h"

#include <climits>
#include <optional>

#include "service_logic/sql/database.h"
#include "service_logic/sql/open_database.h"

namespace service_logic::backend {
namespace {

using sql::Database;
using sql::Statement;
using sql::Step;
using sql::WriteTransaction;

// MakeTables runs these in one transaction, so the version is recorded together with the tables it
// describes. IF NOT EXISTS leaves existing tables and their rows alone, which also covers two
// connections setting up the same database. The columns must stay in step with the PostgreSQL
// list, since the queries below serve both.
constexpr const char* kSqliteSchema[] = {
    "CREATE TABLE IF NOT EXISTS title (id TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS accounts ("
    " player_id TEXT PRIMARY KEY NOT NULL,"
    " custom_id TEXT NOT NULL UNIQUE,"
    " created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS purses ("
    " player_id TEXT NOT NULL REFERENCES accounts(player_id),"
    " currency TEXT NOT NULL,"
    " balance INTEGER NOT NULL CHECK (balance >= 0),"
    " PRIMARY KEY (player_id, currency))",
    // Subtractions sent with a request id: applied once, or voided so that they never apply.
    "CREATE TABLE IF NOT EXISTS payments ("
    " request_id TEXT PRIMARY KEY NOT NULL,"
    " player_id TEXT NOT NULL REFERENCES accounts(player_id),"
    " currency TEXT NOT NULL,"
    " change INTEGER NOT NULL,"
    " balance INTEGER NOT NULL,"
    " voided INTEGER NOT NULL)",
    "PRAGMA user_version = 2",
};
// Amounts are BIGINT because PostgreSQL's INTEGER has 32 bits, while SQLite's holds 64. The
// version lives in a table here, and deleting before inserting keeps it to a single row.
constexpr const char* kPostgresSchema[] = {
    "CREATE TABLE IF NOT EXISTS title (id TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS accounts ("
    " player_id TEXT PRIMARY KEY NOT NULL,"
    " custom_id TEXT NOT NULL UNIQUE,"
    " created_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS purses ("
    " player_id TEXT NOT NULL REFERENCES accounts(player_id),"
    " currency TEXT NOT NULL,"
    " balance BIGINT NOT NULL CHECK (balance >= 0),"
    " PRIMARY KEY (player_id, currency))",
    "CREATE TABLE IF NOT EXISTS payments ("
    " request_id TEXT PRIMARY KEY NOT NULL,"
    " player_id TEXT NOT NULL REFERENCES accounts(player_id),"
    " currency TEXT NOT NULL,"
    " change BIGINT NOT NULL,"
    " balance BIGINT NOT NULL,"
    " voided INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS backend_schema (version INTEGER NOT NULL)",
    "DELETE FROM backend_schema",
    "INSERT INTO backend_schema (version) VALUES (2)",
};
// Must equal the number that both schema lists record; otherwise MakeTables would run the whole
// list at every open.
constexpr int kSchemaVersion = 2;

// The balance of one purse, or nullopt when the player has no purse of that currency.
std::optional<std::int64_t> PurseBalance(Database& db, const std::string& playerId, const std::string& currency,
                                         Step* step) {
  // The caller tells a missing purse from a failed read by `step`: Done for the first, Failed for
  // the second, and nullopt for both.
  Statement select(db, "SELECT balance FROM purses WHERE player_id = ?1 AND currency = ?2");
  select.Bind(1, playerId).Bind(2, currency);
  *step = select.Next();
  if (*step == Step::Row) return select.Int(0);
  return std::nullopt;
}

// -1 when the database has no tables yet (PostgreSQL then reports a failure).
int SchemaVersion(Database& db) {
  // A new SQLite file answers 0 here rather than -1. Both differ from kSchemaVersion, so
  // MakeTables goes on to create the tables.
  Statement version(db,
                    db.Kind() == sql::Dialect::Sqlite ? "PRAGMA user_version" : "SELECT version FROM backend_schema");
  return version.Next() == Step::Row ? static_cast<int>(version.Int(0)) : -1;
}

// Creates the tables unless they are there; a database already set up is only read, so
// opening it never waits for another connection's write. False on a failure.
bool MakeTables(Database& db) {
  if (SchemaVersion(db) == kSchemaVersion) return true;
  WriteTransaction transaction(db);
  if (!transaction.Began()) return false;
  const auto run = [&](const auto& schema) {
    // Stops at the first statement that fails; MakeTables then returns without committing.
    for (const char* statement : schema)
      if (RunConstant(db, statement) != Step::Done) return false;
    return true;
  };
  if (!(db.Kind() == sql::Dialect::Sqlite ? run(kSqliteSchema) : run(kPostgresSchema))) return false;
  return transaction.Commit();
}

// The database's title, or nullopt with Done (none yet) or Failed.
std::optional<std::string> RecordedTitle(Database& db, Step* step) {
  Statement select(db, "SELECT id FROM title LIMIT 1");
  *step = select.Next();
  if (*step == Step::Row) return select.Text(0);
  return std::nullopt;
}

// Row when the account exists, Done when not, else Failed.
Step AccountExists(Database& db, const std::string& playerId) {
  Statement select(db, "SELECT 1 FROM accounts WHERE player_id = ?1");
  select.Bind(1, playerId);
  return select.Next();
}

// The player id of the account of `customId`, or nullopt with Done (none) or Failed.
std::optional<std::string> FindPlayerId(Database& db, const std::string& customId, Step* step) {
  Statement select(db, "SELECT player_id FROM accounts WHERE custom_id = ?1");
  select.Bind(1, customId);
  *step = select.Next();
  if (*step == Step::Row) return select.Text(0);
  return std::nullopt;
}

// One row of the payments table, as ChangeBalance or SettlePayment recorded it.
struct PaymentRow {
  // Who sent the request; both operations refuse the request id to any other player.
  std::string playerId;
  // The answer of the first request, given again to its repeats. For a voided payment it holds an
  // empty code and zeros.
  ModifyResult result;
  bool voided = false;
};

// The payment of `requestId`, or nullopt with Done (none) or Failed.
std::optional<PaymentRow> FindPayment(Database& db, const std::string& requestId, Step* step) {
  Statement select(db, "SELECT player_id, currency, change, balance, voided FROM payments WHERE request_id = ?1");
  select.Bind(1, requestId);
  *step = select.Next();
  if (*step != Step::Row) return std::nullopt;
  // ModifyResult takes the balance before the change, the reverse of the column order, hence
  // column 3 before column 2.
  return PaymentRow{select.Text(0),
                    {select.Text(1), static_cast<int>(select.Int(3)), static_cast<int>(select.Int(2))},
                    select.Int(4) != 0};
}

// A plain INSERT: a request id already recorded breaks the primary key and fails rather than
// overwriting the earlier outcome. Callers therefore look the id up first, in the same
// transaction.
bool RecordPayment(Database& db, const std::string& requestId, const std::string& playerId, const ModifyResult& result,
                   bool voided) {
  Statement insert(db,
                   "INSERT INTO payments (request_id, player_id, currency, change, balance, voided)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  insert.Bind(1, requestId)
      .Bind(2, playerId)
      .Bind(3, result.code)
      .Bind(4, static_cast<std::int64_t>(result.change))
      .Bind(5, static_cast<std::int64_t>(result.balance))
      .Bind(6, static_cast<std::int64_t>(voided ? 1 : 0));
  return insert.Next() == Step::Done;
}

}  // namespace

Store::Store() = default;
Store::~Store() { Close(); }

// An open transaction is rolled back by the close.
void Store::Close() { db_.reset(); }

// Needs an open database, because the message comes from the connection.
Error Store::DatabaseError(const std::string& doing) const { return db_->ErrorOf(doing); }

// Closes the current database first, so a failed Open leaves the store closed, not on its old
// file. MakeTables is handed over as the step that sets up the tables.
std::optional<Error> Store::Open(const std::filesystem::path& location, OpenMode mode) {
  Close();
  auto opened =
      sql::OpenWithTables(location.string(), mode == OpenMode::CreateIfMissing, MakeTables, "the back-end's tables");
  if (!opened.ok) return opened.error;
  db_ = std::move(opened.value);
  // A commit that returned survives a crash of the machine, not only of the process.
  if (db_->Kind() == sql::Dialect::Sqlite && sql::RunConstant(*db_, "PRAGMA synchronous = FULL") != Step::Done) {
    // The error is built before Close, which drops the connection that holds the message.
    Error error = DatabaseError("cannot make the commits of " + location.string() + " durable");
    Close();
    return error;
  }
  return std::nullopt;
}

// The first title claimed stays: a database that records "LEXIQUOR" answers kTitleMismatch to any
// other title and is not changed. Once a title is recorded this only reads, so repeated claims
// need no write transaction.
std::optional<Error> Store::ClaimTitle(const std::string& titleId) {
  Step read;
  std::optional<std::string> recorded = RecordedTitle(*db_, &read);
  if (!recorded && read == Step::Done) {
    // None yet: record ours, unless another connection was quicker.
    WriteTransaction transaction(*db_);
    if (!transaction.Began()) return DatabaseError("cannot record the title");
    // Read again inside the transaction, because another connection may have recorded its title
    // between the first read and the start of this one. Its title is then kept and compared below
    // like any other.
    recorded = RecordedTitle(*db_, &read);
    if (!recorded && read == Step::Done) {
      Statement insert(*db_, "INSERT INTO title (id) VALUES (?1)");
      insert.Bind(1, titleId);
      if (insert.Next() != Step::Done) return DatabaseError("cannot record the title");
      recorded = titleId;
    }
    if (recorded && !transaction.Commit()) return DatabaseError("cannot record the title");
  }
  // Reached without a title only when one of the two reads failed; an empty table was filled
  // above.
  if (!recorded) return DatabaseError("cannot read the title");
  if (*recorded != titleId)
    return Error{errors::kTitleMismatch, "the database serves the title " + *recorded + ", not " + titleId};
  return std::nullopt;
}

// Finds the account of `customId`, or creates it together with its first purse. The lookup shares
// the transaction with the inserts, so the answer "none" still holds when they run. For an
// existing account `newPlayerId`, `currency` and `initialBalance` are ignored, and returning
// without Commit loses nothing, as nothing was written.
Outcome<LoginResult> Store::Login(const std::string& customId, bool createAccount, const std::string& newPlayerId,
                                  const std::string& currency, int initialBalance, std::int64_t createdAt) {
  using Result = Outcome<LoginResult>;
  WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start the login"));
  Step found;
  if (auto playerId = FindPlayerId(*db_, customId, &found)) return Result::Success({std::move(*playerId), false});
  if (found != Step::Done) return Result::Failure(DatabaseError("cannot look the account up"));
  if (!createAccount) return Result::Failure(errors::kAccountNotFound, "no account has this custom id");

  Statement insertAccount(*db_, "INSERT INTO accounts (player_id, custom_id, created_at) VALUES (?1, ?2, ?3)");
  insertAccount.Bind(1, newPlayerId).Bind(2, customId).Bind(3, createdAt);
  // The purse is written even for an initial balance of 0, so ReadBalances lists the currency for
  // a new account from the start.
  Statement insertPurse(*db_, "INSERT INTO purses (player_id, currency, balance) VALUES (?1, ?2, ?3)");
  insertPurse.Bind(1, newPlayerId).Bind(2, currency).Bind(3, static_cast<std::int64_t>(initialBalance));
  // The account goes in before the purse that references it. The first failure skips the rest,
  // Commit included, so no account is left without its purse.
  if (insertAccount.Next() != Step::Done || insertPurse.Next() != Step::Done || !transaction.Commit())
    return Result::Failure(DatabaseError("cannot create the account"));
  return Result::Success({newPlayerId, true});
}

// Unlike Login this only reads: it takes no write transaction and never creates an account.
Outcome<std::string> Store::PlayerIdOf(const std::string& customId) {
  using Result = Outcome<std::string>;
  Step found;
  if (auto playerId = FindPlayerId(*db_, customId, &found)) return Result::Success(std::move(*playerId));
  if (found != Step::Done) return Result::Failure(DatabaseError("cannot look the account up"));
  return Result::Failure(errors::kAccountNotFound, "no account has this custom id");
}

// Files an account under another custom id. Its player id stays, so its purses and payments come
// along untouched. Answers false, with nothing changed, when `from` has no account or `to` already
// has one; moving an id onto itself is the second case.
Outcome<bool> Store::MoveAccount(const std::string& from, const std::string& to) {
  using Result = Outcome<bool>;
  Step found;
  // Only read when there is nothing to move, as at almost every call.
  if (!FindPlayerId(*db_, from, &found)) {
    if (found == Step::Done) return Result::Success(false);
    return Result::Failure(DatabaseError("cannot look the account up"));
  }
  WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start the move"));
  // Both ids are looked up again, since either may have changed before the transaction began. A
  // failed lookup of `to` also gives no value and makes `movable` true, so `found` must be checked
  // for Failed before `movable` is used.
  const bool movable = FindPlayerId(*db_, from, &found).has_value() && !FindPlayerId(*db_, to, &found);
  if (found == Step::Failed) return Result::Failure(DatabaseError("cannot look the account up"));
  if (!movable) return Result::Success(false);
  Statement move(*db_, "UPDATE accounts SET custom_id = ?2 WHERE custom_id = ?1");
  move.Bind(1, from).Bind(2, to);
  if (move.Next() != Step::Done || !transaction.Commit())
    return Result::Failure(DatabaseError("cannot move the account"));
  return Result::Success(true);
}

Outcome<Account> Store::FindAccount(const std::string& id) {
  using Result = Outcome<Account>;
  // Two accounts can match, one by player id and one by custom id. The comparison in ORDER BY
  // sorts the player id's match first, and LIMIT 1 keeps it: if "A1" is one account's player id
  // and another's custom id, the first is returned.
  Statement select(*db_,
                   "SELECT player_id, custom_id, created_at FROM accounts"
                   " WHERE player_id = ?1 OR custom_id = ?1 ORDER BY player_id = ?1 DESC LIMIT 1");
  select.Bind(1, id);
  const Step found = select.Next();
  if (found == Step::Row) return Result::Success({select.Text(0), select.Text(1), select.Int(2)});
  if (found != Step::Done) return Result::Failure(DatabaseError("cannot look the account up"));
  return Result::Failure(errors::kAccountNotFound, "no account has this player id or custom id");
}

// Finds the accounts whose custom id starts with `code`, ignoring case, oldest first. For "ab" the
// first two characters are compared, so "ABc9" matches and "xab" does not. Comparing a substring
// instead of using LIKE keeps % and _ in the code ordinary characters.
Outcome<std::vector<Account>> Store::FindAccountsByCode(const std::string& code) {
  using Result = Outcome<std::vector<Account>>;
  // An empty prefix would match every account.
  if (code.empty()) return Result::Success({});
  Statement select(*db_,
                   "SELECT player_id, custom_id, created_at FROM accounts"
                   " WHERE lower(substr(custom_id, 1, length(CAST(?1 AS TEXT)))) = lower(?1)"
                   " ORDER BY created_at, player_id");
  select.Bind(1, code);
  std::vector<Account> accounts;
  Step step;
  while ((step = select.Next()) == Step::Row) accounts.push_back({select.Text(0), select.Text(1), select.Int(2)});
  // The loop also ends on a failure; the rows read so far are then dropped rather than passed off
  // as the full list.
  if (step != Step::Done) return Result::Failure(DatabaseError("cannot look the accounts up"));
  return Result::Success(std::move(accounts));
}

// Does not check the account: an unknown player id gives an empty map and success, the same as a
// player without purses. The narrowing to int fits because Login and ChangeBalance store no
// balance above INT_MAX.
Outcome<Balances> Store::ReadBalances(const std::string& playerId) {
  using Result = Outcome<Balances>;
  Statement select(*db_, "SELECT currency, balance FROM purses WHERE player_id = ?1 ORDER BY currency");
  select.Bind(1, playerId);
  Balances balances;
  Step step;
  while ((step = select.Next()) == Step::Row) balances[select.Text(0)] = static_cast<int>(select.Int(1));
  if (step != Step::Done) return Result::Failure(DatabaseError("cannot read the purses"));
  return Result::Success(std::move(balances));
}

// Adds `delta`, negative for a subtraction, to one purse. With a request id the change applies at
// most once; with an empty one there is no ledger entry, and every call applies again.
Outcome<ModifyResult> Store::ChangeBalance(const std::string& playerId, const std::string& currency, int delta,
                                           const std::string& requestId) {
  using Result = Outcome<ModifyResult>;
  WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start the change"));
  const Step found = AccountExists(*db_, playerId);
  if (found == Step::Done) return Result::Failure(errors::kAccountNotFound, "no account has this player id");
  if (found != Step::Row) return Result::Failure(DatabaseError("cannot look the account up"));
  if (!requestId.empty()) {
    Step step;
    const std::optional<PaymentRow> earlier = FindPayment(*db_, requestId, &step);
    if (!earlier && step != Step::Done) return Result::Failure(DatabaseError("cannot look the payment up"));
    // Ownership is checked before the payment's state, so another player learns neither the
    // earlier result nor that it was voided.
    if (earlier && earlier->playerId != playerId)
      return Result::Failure(errors::kInvalidArgument, "the request id belongs to another player");
    if (earlier && earlier->voided)
      return Result::Failure(errors::kPaymentVoided, "the request was settled as not applied");
    // A repeat answers what the first request did, without changing the balance again.
    if (earlier) return Result::Success(earlier->result);
  }

  Step read;
  // A missing purse counts as 0. A failed read gives 0 here as well, so `read` has to be checked
  // before the number is used.
  const std::int64_t balance = PurseBalance(*db_, playerId, currency, &read).value_or(0);
  if (read == Step::Failed) return Result::Failure(DatabaseError("cannot read the purse"));
  // Summed in 64 bits, where a stored balance plus any int cannot overflow. With a balance of 10
  // and a delta of -25, `next` is -15 and the change is refused as 10, less than 25.
  const std::int64_t next = balance + delta;
  if (next < 0)
    return Result::Failure(errors::kInsufficientFunds, "the balance of " + currency + " is " + std::to_string(balance) +
                                                           ", less than " +
                                                           std::to_string(-static_cast<std::int64_t>(delta)));
  // With a balance of 2147483647 even a delta of 1 is refused. The cast of `next` to int below
  // relies on this check.
  if (next > INT_MAX)
    return Result::Failure(errors::kBalanceOverflow, "the balance of " + currency + " would exceed its limit");

  // Creates the purse at its first change and otherwise overwrites the balance. Writing the total
  // instead of adding in SQL is right only because the balance was read in this same transaction.
  Statement write(*db_,
                  "INSERT INTO purses (player_id, currency, balance) VALUES (?1, ?2, ?3)"
                  " ON CONFLICT (player_id, currency) DO UPDATE SET balance = excluded.balance");
  write.Bind(1, playerId).Bind(2, currency).Bind(3, next);
  const ModifyResult result{currency, static_cast<int>(next), delta};
  // The purse and the payment row are committed together, so a recorded payment always means a
  // changed balance. With 100 in the purse, -30 under one request id stores balance 70 and change
  // -30; a repeat answers 70 even if the purse has changed since.
  if (write.Next() != Step::Done || (!requestId.empty() && !RecordPayment(*db_, requestId, playerId, result, false)) ||
      !transaction.Commit())
    return Result::Failure(DatabaseError("cannot write the purse"));
  return Result::Success(result);
}

// Gives the final answer on whether a request was applied, for a caller that never got the reply.
// If the request is not recorded yet, it is voided here, so a ChangeBalance with that id arriving
// later fails with kPaymentVoided instead of taking the money after all.
Outcome<bool> Store::SettlePayment(const std::string& playerId, const std::string& requestId) {
  using Result = Outcome<bool>;
  // ChangeBalance records nothing for an empty id, so there would be no payment to settle.
  if (requestId.empty()) return Result::Failure(errors::kInvalidArgument, "the request id is empty");
  WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start the settlement"));
  const Step found = AccountExists(*db_, playerId);
  if (found == Step::Done) return Result::Failure(errors::kAccountNotFound, "no account has this player id");
  if (found != Step::Row) return Result::Failure(DatabaseError("cannot look the account up"));
  Step step;
  const std::optional<PaymentRow> payment = FindPayment(*db_, requestId, &step);
  if (!payment && step != Step::Done) return Result::Failure(DatabaseError("cannot look the payment up"));
  if (payment && payment->playerId != playerId)
    return Result::Failure(errors::kInvalidArgument, "the request id belongs to another player");
  // Settling again gives the same answer: true for an applied payment, false for one voided
  // earlier.
  if (payment) return Result::Success(!payment->voided);
  // The currency and amounts of a request that was not recorded are unknown here, so the row holds
  // an empty code and zeros. The answer false is given only once the void is committed; before
  // that the request could still apply.
  if (!RecordPayment(*db_, requestId, playerId, {"", 0, 0}, true) || !transaction.Commit())
    return Result::Failure(DatabaseError("cannot void the payment"));
  return Result::Success(false);
}

}  // namespace service_logic::backend
