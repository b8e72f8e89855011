/*
 * Wraps one SQLite statement so that a caller can prepare, bind and run it and check for errors
 * once. The constructor and the binding calls keep their error code instead of reporting it, and
 * Step answers that code without running anything. The column readers belong to the row of a Step
 * that answered SQLITE_ROW; Text and Blob return copies, which stay valid after the next Step.
 */
#include "service_logic/backend/sqlite_statement.h"

namespace service_logic::backend {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
  prepareResult_ = sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr);
  if (prepareResult_ != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // After one failed binding the later ones are skipped, so Step reports the first failure.
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  if (statement_ && bindResult_ == SQLITE_OK)
    bindResult_ = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  if (statement_ && bindResult_ == SQLITE_OK) bindResult_ = sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
  if (statement_ && bindResult_ == SQLITE_OK) bindResult_ = sqlite3_bind_double(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
  // A zero-length blob, not NULL, for an empty span.
  if (statement_ && bindResult_ == SQLITE_OK)
    bindResult_ = bytes.empty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                                : sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

void SqliteStatement::Reset() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  // sqlite3_reset alone keeps the old values, and a parameter not bound again would run with its
  // previous one.
  sqlite3_clear_bindings(statement_);
  bindResult_ = SQLITE_OK;
}

int SqliteStatement::Step() {
  // SQL with nothing to run, such as an empty string, prepares with SQLITE_OK but gives no
  // statement; SQLITE_MISUSE keeps that from passing for success.
  if (!statement_) return prepareResult_ == SQLITE_OK ? SQLITE_MISUSE : prepareResult_;
  if (bindResult_ != SQLITE_OK) return bindResult_;
  return sqlite3_step(statement_);
}

std::string SqliteStatement::Text(int column) const {
  // The text is fetched before its byte count, because converting a value to text can change the
  // count. NULL reads as an empty string.
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::Double(int column) const { return sqlite3_column_double(statement_, column); }

std::vector<std::uint8_t> SqliteStatement::Blob(int column) const {
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
  // SQLite gives a null pointer for NULL and for a zero-length blob alike, so both read as empty.
  if (!bytes) return {};
  return std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(statement_, column));
}

std::string SqliteStatement::Message() const { return sqlite3_errmsg(db_); }

int RunConstant(sqlite3* db, const char* sql) {
  SqliteStatement statement(db, sql);
  int result;
  while ((result = statement.Step()) == SQLITE_ROW) {
  }
  return result;
}

}  // namespace service_logic::backend
