#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "service_logic/sql/database.h"

namespace service_logic::sql {

// Whether `location` is a PostgreSQL connection string: a postgresql:// or postgres:// URI, or
// key=value words (host=... dbname=...). Anything else names an SQLite file.
bool IsPostgresLocation(std::string_view location);

// The database at `location`: PostgreSQL for a connection string, else the SQLite file, created
// with its folder when `create` is set (a PostgreSQL database is never created here; its tables
// are, by the stores).
backend::Outcome<std::unique_ptr<Database>> OpenDatabase(std::string_view location, bool create = true);

// OpenDatabase, then `makeTables` (true on success; run again while another connection holds a
// lock it needs). Its failure names `tables` and, for a file, the file: a connection string may
// hold a password.
backend::Outcome<std::unique_ptr<Database>> OpenWithTables(std::string_view location, bool create,
                                                           const std::function<bool(Database&)>& makeTables,
                                                           const std::string& tables);

}  // namespace service_logic::sql
