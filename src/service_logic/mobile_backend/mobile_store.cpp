#include "service_logic/mobile_backend/mobile_store.h"

#include <sqlite3.h>

#include "service_logic/backend/sqlite_database.h"
#include "service_logic/backend/sqlite_statement.h"

namespace service_logic::mobile_backend {
namespace {

using backend::RunConstant;
using backend::SqliteStatement;

constexpr int kSchemaVersion = 5;
// Version 2's files had no owner; they become the operator's.
constexpr const char* kFromVersion2[] = {
    "ALTER TABLE stored_files ADD COLUMN owner TEXT NOT NULL DEFAULT ''",
};
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS object_rows ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " class TEXT NOT NULL,"
    " object_id TEXT NOT NULL UNIQUE,"
    " owner TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS object_rows_by_class ON object_rows (class, id)",
    "CREATE INDEX IF NOT EXISTS object_rows_by_owner ON object_rows (owner)",
    // `value` has no declared type, so it keeps the storage class it was bound with.
    "CREATE TABLE IF NOT EXISTS object_fields ("
    " row INTEGER NOT NULL REFERENCES object_rows (id) ON DELETE CASCADE,"
    " class TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " kind INTEGER NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL,"
    " PRIMARY KEY (row, name))",
    "CREATE INDEX IF NOT EXISTS object_fields_by_value ON object_fields (class, name, kind, value, row)",
    // How many rows each class has, and how many of them have each field: an ordered query
    // learns from them whether any row lacks the order's field without looking at every row.
    "CREATE TABLE IF NOT EXISTS object_class_rows (class TEXT PRIMARY KEY NOT NULL, rows INTEGER NOT NULL)"
    " WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS object_field_rows (class TEXT NOT NULL, name TEXT NOT NULL, rows INTEGER NOT NULL,"
    " PRIMARY KEY (class, name)) WITHOUT ROWID",
    "CREATE TRIGGER IF NOT EXISTS object_rows_counted AFTER INSERT ON object_rows BEGIN"
    " INSERT INTO object_class_rows VALUES (new.class, 1) ON CONFLICT (class) DO UPDATE SET rows = rows + 1; END",
    "CREATE TRIGGER IF NOT EXISTS object_rows_uncounted AFTER DELETE ON object_rows BEGIN"
    " UPDATE object_class_rows SET rows = rows - 1 WHERE class = old.class; END",
    "CREATE TRIGGER IF NOT EXISTS object_rows_recounted AFTER UPDATE OF class ON object_rows BEGIN"
    " UPDATE object_class_rows SET rows = rows - 1 WHERE class = old.class;"
    " INSERT INTO object_class_rows VALUES (new.class, 1) ON CONFLICT (class) DO UPDATE SET rows = rows + 1; END",
    "CREATE TRIGGER IF NOT EXISTS object_fields_counted AFTER INSERT ON object_fields BEGIN"
    " INSERT INTO object_field_rows VALUES (new.class, new.name, 1)"
    " ON CONFLICT (class, name) DO UPDATE SET rows = rows + 1; END",
    "CREATE TRIGGER IF NOT EXISTS object_fields_uncounted AFTER DELETE ON object_fields BEGIN"
    " UPDATE object_field_rows SET rows = rows - 1 WHERE class = old.class AND name = old.name; END",
    "CREATE TRIGGER IF NOT EXISTS object_fields_recounted AFTER UPDATE OF class, name ON object_fields BEGIN"
    " UPDATE object_field_rows SET rows = rows - 1 WHERE class = old.class AND name = old.name;"
    " INSERT INTO object_field_rows VALUES (new.class, new.name, 1)"
    " ON CONFLICT (class, name) DO UPDATE SET rows = rows + 1; END",
    // Counted afresh, for a database of an earlier version.
    "DELETE FROM object_class_rows",
    "INSERT INTO object_class_rows SELECT class, COUNT(*) FROM object_rows GROUP BY class",
    "DELETE FROM object_field_rows",
    "INSERT INTO object_field_rows SELECT class, name, COUNT(*) FROM object_fields GROUP BY class, name",
    "CREATE TABLE IF NOT EXISTS stored_files (name TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL,"
    " owner TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS stored_files_by_owner ON stored_files (owner)",
    // Transfer files live apart from the file store's, which cannot reach them.
    "CREATE TABLE IF NOT EXISTS transfer_files (code TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS transfer_attempts (code TEXT PRIMARY KEY NOT NULL, failures INTEGER NOT NULL)",
    // Wrong passwords per claiming identity, counted from `since` (Unix seconds).
    "CREATE TABLE IF NOT EXISTS transfer_claimants (claimant TEXT PRIMARY KEY NOT NULL,"
    " failures INTEGER NOT NULL, since INTEGER NOT NULL)",
    // The transfer ID each owner key may issue, recorded when its device identity is seen.
    "CREATE TABLE IF NOT EXISTS transfer_issuers (owner TEXT PRIMARY KEY NOT NULL, code TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS mobile_schema (version INTEGER NOT NULL)",
    "DELETE FROM mobile_schema",
    "INSERT INTO mobile_schema (version) VALUES (5)",
};

int SchemaVersion(sqlite3* db) {
  SqliteStatement version(db, "SELECT version FROM mobile_schema");
  return version.Step() == SQLITE_ROW ? static_cast<int>(version.Int(0)) : -1;
}

// Creates the tables unless they are there; a database already set up is only read.
int MakeTables(sqlite3* db) {
  if (SchemaVersion(db) == kSchemaVersion) return SQLITE_OK;
  backend::WriteTransaction transaction(db);
  if (!transaction.Began()) return sqlite3_errcode(db);
  // Read again inside the transaction: another connection may have moved it on meanwhile.
  const int version = SchemaVersion(db);
  if (version == kSchemaVersion) return SQLITE_OK;
  if (version == 2)
    for (const char* statement : kFromVersion2)
      if (const int result = RunConstant(db, statement); result != SQLITE_DONE) return result;
  for (const char* statement : kSchema)
    if (const int result = RunConstant(db, statement); result != SQLITE_DONE) return result;
  return transaction.Commit() ? SQLITE_OK : sqlite3_errcode(db);
}

}  // namespace

MobileStore::~MobileStore() { Close(); }

void MobileStore::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

Error MobileStore::DatabaseError(const std::string& doing) const { return backend::DatabaseErrorOf(db_, doing); }

std::optional<Error> MobileStore::Open(const std::filesystem::path& file, bool create) {
  Close();
  if (auto error = backend::OpenSharedDatabase(file, create, &db_)) return error;
  if (backend::RetryWhileBusy([this] { return MakeTables(db_); }) != SQLITE_OK) {
    Error error = DatabaseError("cannot create the mobile back-end's tables in " + file.string());
    Close();
    return error;
  }
  return std::nullopt;
}

}  // namespace service_logic::mobile_backend
