#include "service_logic/mobile_backend/mobile_store.h"

#include <span>

#include "service_logic/sql/database.h"
#include "service_logic/sql/open_database.h"

namespace service_logic::mobile_backend {
namespace {

using sql::Database;
using sql::Step;

constexpr int kSchemaVersion = 5;
// Version 2's files had no owner; they become the operator's.
constexpr const char* kFromVersion2[] = {
    "ALTER TABLE stored_files ADD COLUMN owner TEXT NOT NULL DEFAULT ''",
};
constexpr const char* kSqliteSchema[] = {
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
// The same tables on PostgreSQL, which has no version before 5. A field's value is kept as
// the text of what was bound, with the number or the text that compares and orders it beside.
constexpr const char* kPostgresSchema[] = {
    "CREATE TABLE IF NOT EXISTS object_rows ("
    " id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
    " class TEXT NOT NULL,"
    " object_id TEXT NOT NULL UNIQUE,"
    " owner TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS object_rows_by_class ON object_rows (class, id)",
    "CREATE INDEX IF NOT EXISTS object_rows_by_owner ON object_rows (owner)",
    "CREATE TABLE IF NOT EXISTS object_fields ("
    " row BIGINT NOT NULL REFERENCES object_rows (id) ON DELETE CASCADE,"
    " class TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " kind INTEGER NOT NULL,"
    " type INTEGER NOT NULL,"
    " value TEXT NOT NULL,"
    " num NUMERIC GENERATED ALWAYS AS (CASE WHEN kind = 2 THEN NULL ELSE value::numeric END) STORED,"
    " txt TEXT COLLATE \"C\" GENERATED ALWAYS AS (CASE WHEN kind = 2 THEN value END) STORED,"
    " PRIMARY KEY (row, name))",
    "CREATE INDEX IF NOT EXISTS object_fields_by_value ON object_fields (class, name, kind, num, txt, row)",
    "CREATE TABLE IF NOT EXISTS object_class_rows (class TEXT PRIMARY KEY NOT NULL, rows BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS object_field_rows (class TEXT NOT NULL, name TEXT NOT NULL, rows BIGINT NOT NULL,"
    " PRIMARY KEY (class, name))",
    "CREATE OR REPLACE FUNCTION object_rows_count() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
    " IF TG_OP <> 'INSERT' THEN UPDATE object_class_rows SET rows = rows - 1 WHERE class = OLD.class; END IF;"
    " IF TG_OP <> 'DELETE' THEN INSERT INTO object_class_rows VALUES (NEW.class, 1)"
    " ON CONFLICT (class) DO UPDATE SET rows = object_class_rows.rows + 1; END IF;"
    " RETURN NULL; END $$",
    "CREATE OR REPLACE TRIGGER object_rows_counted AFTER INSERT OR DELETE OR UPDATE OF class ON object_rows"
    " FOR EACH ROW EXECUTE FUNCTION object_rows_count()",
    "CREATE OR REPLACE FUNCTION object_fields_count() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
    " IF TG_OP <> 'INSERT' THEN UPDATE object_field_rows SET rows = rows - 1"
    " WHERE class = OLD.class AND name = OLD.name; END IF;"
    " IF TG_OP <> 'DELETE' THEN INSERT INTO object_field_rows VALUES (NEW.class, NEW.name, 1)"
    " ON CONFLICT (class, name) DO UPDATE SET rows = object_field_rows.rows + 1; END IF;"
    " RETURN NULL; END $$",
    "CREATE OR REPLACE TRIGGER object_fields_counted AFTER INSERT OR DELETE OR UPDATE OF class, name"
    " ON object_fields FOR EACH ROW EXECUTE FUNCTION object_fields_count()",
    "CREATE TABLE IF NOT EXISTS stored_files (name TEXT PRIMARY KEY NOT NULL, data BYTEA NOT NULL,"
    " owner TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS stored_files_by_owner ON stored_files (owner)",
    "CREATE TABLE IF NOT EXISTS transfer_files (code TEXT PRIMARY KEY NOT NULL, data BYTEA NOT NULL)",
    "CREATE TABLE IF NOT EXISTS transfer_attempts (code TEXT PRIMARY KEY NOT NULL, failures INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS transfer_claimants (claimant TEXT PRIMARY KEY NOT NULL,"
    " failures INTEGER NOT NULL, since BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS transfer_issuers (owner TEXT PRIMARY KEY NOT NULL, code TEXT NOT NULL)",
    "DELETE FROM mobile_schema",
    "INSERT INTO mobile_schema (version) VALUES (5)",
};

// -1 when the database has no tables yet (PostgreSQL then reports a failure).
int SchemaVersion(Database& db) {
  sql::Statement version(db, "SELECT version FROM mobile_schema");
  return version.Next() == Step::Row ? static_cast<int>(version.Int(0)) : -1;
}

bool RunAll(Database& db, std::span<const char* const> statements) {
  for (const char* statement : statements)
    if (sql::RunConstant(db, statement) != Step::Done) return false;
  return true;
}

// Creates the tables unless they are there; a database already set up is only read.
bool MakeTables(Database& db) {
  if (SchemaVersion(db) == kSchemaVersion) return true;
  sql::WriteTransaction transaction(db);
  if (!transaction.Began()) return false;
  // Read again inside the transaction: another connection may have moved it on meanwhile. The
  // version's table comes first, so that the read does not fail (and end PostgreSQL's
  // transaction) on a new database.
  if (sql::RunConstant(db, "CREATE TABLE IF NOT EXISTS mobile_schema (version INTEGER NOT NULL)") != Step::Done)
    return false;
  const int version = SchemaVersion(db);
  if (version == kSchemaVersion) return true;
  if (db.Kind() == sql::Dialect::Postgres) return RunAll(db, kPostgresSchema) && transaction.Commit();
  if (version == 2 && !RunAll(db, kFromVersion2)) return false;
  return RunAll(db, kSqliteSchema) && transaction.Commit();
}

}  // namespace

MobileStore::MobileStore() = default;
MobileStore::~MobileStore() { Close(); }

void MobileStore::Close() { db_.reset(); }

Error MobileStore::DatabaseError(const std::string& doing) const { return db_->ErrorOf(doing); }

std::optional<Error> MobileStore::Open(const std::filesystem::path& location, bool create) {
  Close();
  auto opened = sql::OpenDatabase(location.string(), create);
  if (!opened.ok) return opened.error;
  Database& db = *opened.value;
  // The location is named only for a file: a connection string may hold a password.
  const std::string where = sql::IsPostgresLocation(location.string()) ? "the database" : location.string();
  if (!sql::RetryWhileBusy(db, [&] { return MakeTables(db); }))
    return db.ErrorOf("cannot create the mobile back-end's tables in " + where);
  db_ = std::move(opened.value);
  return std::nullopt;
}

}  // namespace service_logic::mobile_backend
