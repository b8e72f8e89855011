/*
 * Runs the stores' statements on SQLite. Opening makes the connection, sets the lock wait, then
 * switches to WAL and turns foreign keys on before anyone else sees it. Statements step directly
 * on the connection, and one that fails records its result code and message in the database
 * object, where ErrorOf and RetryWhileBusy find them. Transactions are plain SQL sent the same
 * way, so their failures are recorded too.
 */
#include "service_logic/sql/sqlite_database.h"

#include <sqlite3.h>

#include <system_error>

#include "service_logic/backend/sqlite_statement.h"

namespace service_logic::sql {
namespace {

using backend::SqliteStatement;

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

class SqliteDatabase;

// Passes values and columns straight to the SQLite statement; only Next adds something, by turning
// result codes into steps and reporting failures to the database, which must outlive it.
class SqlitePrepared : public PreparedStatement {
 public:
  SqlitePrepared(SqliteDatabase& db, sqlite3* connection, std::string_view sql);
  void Bind(int index, std::string_view text) override { statement_.Bind(index, text); }
  void Bind(int index, std::int64_t value) override { statement_.Bind(index, value); }
  void BindDouble(int index, double value) override { statement_.BindDouble(index, value); }
  void BindBlob(int index, std::span<const std::uint8_t> bytes) override { statement_.BindBlob(index, bytes); }
  void Reset() override { statement_.Reset(); }
  Step Next() override;
  std::string Text(int column) const override { return statement_.Text(column); }
  std::int64_t Int(int column) const override { return statement_.Int(column); }
  double Double(int column) const override { return statement_.Double(column); }
  std::vector<std::uint8_t> Blob(int column) const override { return statement_.Blob(column); }

 private:
  SqliteDatabase& db_;
  SqliteStatement statement_;
  // Kept from construction, since later calls on the same connection replace SQLite's own message
  // before Next can report it.
  std::string prepareError_;
};

class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(sqlite3* connection) : connection_(connection) {}
  ~SqliteDatabase() override { sqlite3_close_v2(connection_); }  // rolls an open transaction back
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  Dialect Kind() const override { return Dialect::Sqlite; }
  std::unique_ptr<PreparedStatement> Prepare(std::string_view sql) override {
    return std::make_unique<SqlitePrepared>(*this, connection_, sql);
  }
  bool Begin(TransactionKind kind) override {
    // IMMEDIATE takes the write lock now. A plain BEGIN takes no lock yet; in WAL mode the
    // snapshot is fixed by the first read.
    return RunConstant(*this, kind == TransactionKind::Write ? "BEGIN IMMEDIATE" : "BEGIN") == Step::Done;
  }
  bool Commit() override { return RunConstant(*this, "COMMIT") == Step::Done; }
  void Rollback() override { RunConstant(*this, "ROLLBACK"); }
  bool LastFailureWasBusy() const override { return IsBusy(failure_); }

  void RecordFailure(int result, std::string message) {
    failure_ = result;
    message_ = std::move(message);
  }

 protected:
  std::string LastFailureMessage() const override { return message_; }

 private:
  sqlite3* connection_;
  int failure_ = SQLITE_OK;
  std::string message_;
};

SqlitePrepared::SqlitePrepared(SqliteDatabase& db, sqlite3* connection, std::string_view sql)
    : db_(db), statement_(connection, std::string(sql).c_str()) {
  if (!statement_.Prepared()) prepareError_ = sqlite3_errmsg(connection);
}

Step SqlitePrepared::Next() {
  const int result = statement_.Step();
  if (result == SQLITE_ROW) return Step::Row;
  if (result == SQLITE_DONE) return Step::Done;
  // A statement that failed to prepare surfaces here, on its first step, not in Prepare.
  db_.RecordFailure(result, statement_.Prepared() ? statement_.Message() : prepareError_);
  return Step::Failed;
}

// True once the database is in WAL mode.
bool SwitchToWal(Database& db) {
  Statement wal(db, "PRAGMA journal_mode = WAL");
  return wal.Next() == Step::Row && wal.Text(0) == "wal";
}

}  // namespace

backend::Outcome<std::unique_ptr<Database>> OpenSqlite(const std::filesystem::path& file, bool create) {
  using Result = backend::Outcome<std::unique_ptr<Database>>;
  namespace errors = backend::errors;
  int flags = SQLITE_OPEN_READWRITE;
  if (create) {
    flags |= SQLITE_OPEN_CREATE;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
      return Result::Failure(errors::kDatabaseError,
                             "cannot create " + file.parent_path().string() + ": " + ec.message());
  }
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
  if (result != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. Its message must be copied
    // before the handle is closed, and closing a null one does nothing.
    const std::string message = opened ? sqlite3_errmsg(opened) : sqlite3_errstr(result);
    sqlite3_close_v2(opened);
    return Result::Failure(errors::kDatabaseError, "cannot open " + file.string() + ": " + message);
  }
  // Set before the first statement, so that the WAL switch also waits for locks where SQLite
  // allows it.
  sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);
  // From here the object owns the handle, and the early returns below close it.
  auto db = std::make_unique<SqliteDatabase>(opened);
  if (!RetryWhileBusy(*db, [&] { return SwitchToWal(*db); }))
    return Result::Failure(db->ErrorOf("cannot switch " + file.string() + " to WAL mode"));
  // SQLite keeps this setting per connection, not in the file, so each opening must repeat it.
  if (RunConstant(*db, "PRAGMA foreign_keys = ON") != Step::Done)
    return Result::Failure(db->ErrorOf("cannot enable foreign keys"));
  return Result::Success(std::move(db));
}

}  // namespace service_logic::sql
