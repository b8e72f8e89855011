/*
 * Opens SQLite connections to files that other connections may share, and brackets writes in
 * transactions. OpenSharedDatabase sets the busy timeout before the steps that may have to wait
 * for a lock, then changes the journal mode and turns foreign keys on, and hands the connection
 * out only when all of that worked. SQL runs through SqliteStatement or RunConstant, and
 * DatabaseErrorOf turns the connection's last failure into the service's own error.
 */
#include "service_logic/backend/sqlite_database.h"

#include <system_error>

#include "service_logic/backend/sqlite_statement.h"

namespace service_logic::backend {
namespace {

// SQLITE_OK once the database is in WAL mode, else the error code.
int SwitchToWal(sqlite3* db) {
  SqliteStatement wal(db, "PRAGMA journal_mode = WAL");
  const int result = wal.Step();
  if (result != SQLITE_ROW) return result;
  return wal.Text(0) == "wal" ? SQLITE_OK : SQLITE_ERROR;
}

}  // namespace

WriteTransaction::WriteTransaction(sqlite3* db) : db_(db), began_(RunConstant(db, "BEGIN IMMEDIATE") == SQLITE_DONE) {}

WriteTransaction::~WriteTransaction() {
  if (began_ && !committed_) RunConstant(db_, "ROLLBACK");
}

bool WriteTransaction::Commit() {
  // A failed COMMIT leaves committed_ false, so the destructor still rolls back.
  committed_ = RunConstant(db_, "COMMIT") == SQLITE_DONE;
  return committed_;
}

bool IsBusy(int result) {
  // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  const int primary = result & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Error DatabaseErrorOf(sqlite3* db, const std::string& doing) {
  if (!db) return Error{errors::kDatabaseError, doing + ": no database"};
  return Error{IsBusy(sqlite3_errcode(db)) ? errors::kDatabaseBusy : errors::kDatabaseError,
               doing + ": " + sqlite3_errmsg(db)};
}

std::optional<Error> OpenSharedDatabase(const std::filesystem::path& file, bool create, sqlite3** db) {
  *db = nullptr;
  int flags = SQLITE_OPEN_READWRITE;
  if (create) {
    flags |= SQLITE_OPEN_CREATE;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Error{errors::kDatabaseError, "cannot create " + file.parent_path().string() + ": " + ec.message()};
  }
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
  auto fail = [&](Error error) {
    // SQLite usually hands back a connection even when opening fails, so it has to be closed here
    // too. The message is already copied into `error` by then.
    sqlite3_close_v2(opened);
    return error;
  };
  if (result != SQLITE_OK)
    return fail(Error{errors::kDatabaseError, "cannot open " + file.string() + ": " +
                                                  (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(result))});
  sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);
  if (RetryWhileBusy([&] { return SwitchToWal(opened); }) != SQLITE_OK)
    return fail(DatabaseErrorOf(opened, "cannot switch " + file.string() + " to WAL mode"));
  // SQLite keeps this setting per connection, not in the file, so it is made at every open.
  if (RunConstant(opened, "PRAGMA foreign_keys = ON") != SQLITE_DONE)
    return fail(DatabaseErrorOf(opened, "cannot enable foreign keys"));
  *db = opened;
  return std::nullopt;
}

}  // namespace service_logic::backend
