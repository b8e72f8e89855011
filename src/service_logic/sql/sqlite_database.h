#pragma once

#include <filesystem>
#include <memory>

#include "service_logic/sql/database.h"

struct sqlite3;

namespace service_logic::sql {

// Opens the SQLite file `file` (creating it and its folder when `create` is set), shared by
// several connections, in one process or several: WAL mode, a busy timeout, foreign keys on.
backend::Outcome<std::unique_ptr<Database>> OpenSqlite(const std::filesystem::path& file, bool create);

}  // namespace service_logic::sql
