#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace service_logic::backend {

// One prepared statement. Values only ever reach SQL through Bind; the SQL text itself is
// always a constant of the code.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // False when preparing failed; Step then answers the preparation's error code.
  bool Prepared() const { return statement_ != nullptr; }

  // Parameters count from 1, as in ?1, ?2...
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& BindDouble(int index, double value);
  SqliteStatement& BindBlob(int index, std::span<const std::uint8_t> bytes);

  // Makes the statement ready to run again with new values.
  void Reset();

  // SQLITE_ROW while rows come, SQLITE_DONE at the end, else the error code.
  int Step();

  std::string Text(int column) const;
  std::int64_t Int(int column) const;
  double Double(int column) const;
  std::vector<std::uint8_t> Blob(int column) const;
  // The connection's message about its last failure.
  std::string Message() const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int prepareResult_ = SQLITE_OK;
  int bindResult_ = SQLITE_OK;
};

// Runs a constant statement that takes no values to its end: SQLITE_DONE, or the error code.
int RunConstant(sqlite3* db, const char* sql);

}  // namespace service_logic::backend
