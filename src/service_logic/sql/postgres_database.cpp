/*
 * Runs the stores' statements on PostgreSQL through libpqxx. A statement gathers its values as
 * texts, and its first Next hands them to the connection object, which runs them in the open
 * transaction or, with none open, in one that commits at once. The whole result comes back and is
 * then read row by row. Exceptions thrown while running become a false or empty return, and the
 * connection object keeps the latest failure's message and kind for ErrorOf.
 */
#include "service_logic/sql/postgres_database.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <pqxx/pqxx>

#include "service_logic/sql/placeholders.h"

namespace service_logic::sql {
namespace {

// Lock waits past lock_timeout, and the failures of transactions that ran into one another.
bool IsBusyState(const std::string& state) { return state == "55P03" || state == "40001" || state == "40P01"; }

// Values travel as text, so to_chars writes the shortest digits that read back as the same double,
// which 32 characters can hold. Infinities take PostgreSQL's own spelling.
std::string DoubleText(double value) {
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
  return std::string(text, end);
}

// PostgreSQL's hex input form for bytea: the bytes 0a ff become \x0aff, two digits each after the
// prefix.
std::string ByteaText(std::span<const std::uint8_t> bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "\\x";
  text.reserve(2 + 2 * bytes.size());
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

// Owns the connection, its one open transaction and the names of the statements prepared on it.
// Statements made by Prepare keep a reference to this object, so it must outlive them.
class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(std::unique_ptr<pqxx::connection> connection) : connection_(std::move(connection)) {}
  ~PostgresDatabase() override { transaction_.reset(); }  // an open transaction is rolled back
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  Dialect Kind() const override { return Dialect::Postgres; }
  std::unique_ptr<PreparedStatement> Prepare(std::string_view sql) override;

  bool Begin(TransactionKind kind) override {
    // libpqxx allows one transaction object at a time on a connection, so an old one must be gone
    // before the next is made.
    transaction_.reset();
    const bool began = Attempt([&] {
      if (kind == TransactionKind::Snapshot) {
        transaction_ = std::make_unique<pqxx::transaction<pqxx::repeatable_read, pqxx::read_only>>(*connection_);
        return;
      }
      transaction_ = std::make_unique<pqxx::work>(*connection_);
      // One writer at a time per schema, on every machine, as SQLite's BEGIN IMMEDIATE does.
      transaction_->exec("SELECT pg_advisory_xact_lock(hashtext(COALESCE(current_schema(), '')))");
    });
    // The advisory lock can fail after the transaction object exists; dropping it keeps later
    // statements from running in a transaction that never began for the caller.
    if (!began) transaction_.reset();
    return began;
  }
  bool Commit() override {
    if (!transaction_) return false;
    const bool committed = Attempt([&] { transaction_->commit(); });
    // Dropped whether or not the commit worked, so the connection is free for the next Begin.
    transaction_.reset();
    return committed;
  }
  void Rollback() override { transaction_.reset(); }
  bool LastFailureWasBusy() const override { return busy_; }

  // Runs `sql` with `values` as its parameters' texts; nullopt on a failure, which is recorded.
  std::optional<pqxx::result> Run(const NumberedSql& sql, const std::vector<std::string>& values) {
    std::optional<pqxx::result> result;
    Attempt([&] {
      if (transaction_) {
        result = Execute(*transaction_, sql, values);
        return;
      }
      // Lives only for this block, which leaves the connection free for a later transaction; the
      // result stays readable without it.
      pqxx::nontransaction autocommit(*connection_);
      result = Execute(autocommit, sql, values);
    });
    return result;
  }

 protected:
  std::string LastFailureMessage() const override { return message_; }

 private:
  // Runs `action`; false, with the failure recorded and a failed transaction ended, when it throws.
  template <class Action>
  bool Attempt(Action action) {
    try {
      action();
      return true;
    } catch (const pqxx::sql_error& error) {
      busy_ = IsBusyState(error.sqlstate());
      message_ = error.what();
    } catch (const std::exception& error) {
      busy_ = false;
      message_ = error.what();
    }
    return false;
  }

  pqxx::result Execute(pqxx::transaction_base& transaction, const NumberedSql& sql,
                       const std::vector<std::string>& values) {
    // Statements with values are prepared once per connection; those without (the schema's
    // among them) cannot all be prepared and run as they are.
    if (sql.sources.empty()) return transaction.exec(sql.text);
    // The SQL text is the key, so equal texts share one prepared statement. The name is built from
    // the size before insertion: the first is "s0", the second "s1".
    auto [name, added] = prepared_.try_emplace(sql.text, "s" + std::to_string(prepared_.size()));
    if (added) connection_->prepare(name->second, sql.text);
    return transaction.exec_prepared(name->second, pqxx::prepare::make_dynamic_params(values));
  }

  std::unique_ptr<pqxx::connection> connection_;
  // Declared after the connection so that it is also destroyed before it.
  std::unique_ptr<pqxx::dbtransaction> transaction_;
  std::map<std::string, std::string> prepared_;
  // Written only on a failure; a later success leaves this and the message as they were, so they
  // mean something only right after a call has failed.
  bool busy_ = false;
  std::string message_;
};

// Collects values by their ?N number and runs the statement lazily. New values take effect only
// after Reset, because Next does not run again while a result is held.
class PostgresPrepared : public PreparedStatement {
 public:
  PostgresPrepared(PostgresDatabase& db, std::string_view sql) : db_(db), sql_(NumberPlaceholders(sql)) {}

  void Bind(int index, std::string_view text) override { bound_[index] = std::string(text); }
  void Bind(int index, std::int64_t value) override { bound_[index] = std::to_string(value); }
  void BindDouble(int index, double value) override { bound_[index] = DoubleText(value); }
  void BindBlob(int index, std::span<const std::uint8_t> bytes) override { bound_[index] = ByteaText(bytes); }
  void Reset() override {
    bound_.clear();
    result_.reset();
  }

  Step Next() override {
    if (!result_) {
      std::vector<std::string> values;
      values.reserve(sql_.sources.size());
      // Puts the values in $1, $2... order: with sources {3, 1}, the value bound to ?3 goes first.
      for (const int source : sql_.sources) values.push_back(bound_[source]);
      result_ = db_.Run(sql_, values);
      if (!result_) return Step::Failed;
      row_ = 0;
    } else if (row_ < result_->size()) {
      // Moves on only while a row is current, so further calls after the end keep giving Done.
      ++row_;
    }
    return row_ < result_->size() ? Step::Row : Step::Done;
  }

  std::string Text(int column) const override {
    const pqxx::field field = Field(column);
    return field.is_null() ? std::string() : std::string(field.c_str(), field.size());
  }
  std::int64_t Int(int column) const override {
    const pqxx::field field = Field(column);
    std::int64_t value = 0;
    // A null or non-numeric field parses nothing and leaves the 0 set above.
    std::from_chars(field.c_str(), field.c_str() + field.size(), value);
    return value;
  }
  double Double(int column) const override { return std::strtod(Field(column).c_str(), nullptr); }
  std::vector<std::uint8_t> Blob(int column) const override {
    const pqxx::field field = Field(column);
    if (field.is_null()) return {};
    // Undoes the text form in which the server sends bytea, giving the raw bytes.
    const pqxx::binarystring bytes(field);
    return std::vector<std::uint8_t>(bytes.data(), bytes.data() + bytes.size());
  }

 private:
  // Valid only after Next has given Row: it needs a held result and a row within it.
  pqxx::field Field(int column) const { return (*result_)[static_cast<pqxx::result::size_type>(row_)][column]; }

  PostgresDatabase& db_;
  NumberedSql sql_;
  std::map<int, std::string> bound_;
  std::optional<pqxx::result> result_;
  std::size_t row_ = 0;
};

// Defined down here because it needs PostgresPrepared complete, which in turn calls Run on the
// database.
std::unique_ptr<PreparedStatement> PostgresDatabase::Prepare(std::string_view sql) {
  return std::make_unique<PostgresPrepared>(*this, sql);
}

}  // namespace

backend::Outcome<std::unique_ptr<Database>> OpenPostgres(const std::string& connection) {
  using Result = backend::Outcome<std::unique_ptr<Database>>;
  try {
    auto opened = std::make_unique<pqxx::connection>(connection);
    pqxx::nontransaction session(*opened);
    // Set outside a transaction block, it lasts for the whole session and so governs every later
    // transaction's lock waits. PostgreSQL reads a bare number here as milliseconds.
    session.exec("SET lock_timeout = " + std::to_string(kBusyTimeoutMilliseconds));
    // "already exists, skipping" and the like are no news to the store.
    session.exec("SET client_min_messages = warning");
    session.commit();
    return Result::Success(std::make_unique<PostgresDatabase>(std::move(opened)));
  } catch (const std::exception& error) {
    // The connection string is not repeated: it may hold a password.
    return Result::Failure(backend::errors::kDatabaseError,
                           std::string("cannot connect to the PostgreSQL database: ") + error.what());
  }
}

}  // namespace service_logic::sql
