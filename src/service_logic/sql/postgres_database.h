#pragma once

#include <memory>
#include <string>

#include "service_logic/sql/database.h"

namespace service_logic::sql {

// Connects to the PostgreSQL database of `connection` (a libpq connection string: a URI such as
// postgresql://user@host/db, or key=value words). A lock that another connection holds past
// kBusyTimeoutMilliseconds gives "DatabaseBusy".
backend::Outcome<std::unique_ptr<Database>> OpenPostgres(const std::string& connection);

}  // namespace service_logic::sql
