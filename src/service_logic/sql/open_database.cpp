/*
 * Chooses the database engine from the form of the location, opens it and, for stores, has their
 * tables made before the connection is handed over. Either step's failure comes back as an
 * Outcome, so a caller never gets a connection whose tables could not be made.
 */
#include "service_logic/sql/open_database.h"

#include <cctype>
#include <string>

#include "service_logic/sql/postgres_database.h"
#include "service_logic/sql/sqlite_database.h"

namespace service_logic::sql {

bool IsPostgresLocation(std::string_view location) {
  if (location.starts_with("postgresql://") || location.starts_with("postgres://")) return true;
  // A leading keyword, such as host= or dbname=.
  std::size_t i = 0;
  while (i < location.size() && (std::islower(static_cast<unsigned char>(location[i])) || location[i] == '_')) ++i;
  // "host=db" stops at index 4 on '=' and is a connection string; "data/game.db" stops at '/' and
  // "=x" has no keyword, so both are files.
  return i > 0 && i < location.size() && location[i] == '=';
}

backend::Outcome<std::unique_ptr<Database>> OpenDatabase(std::string_view location, bool create) {
  if (IsPostgresLocation(location)) return OpenPostgres(std::string(location));
  return OpenSqlite(std::filesystem::path(location), create);
}

backend::Outcome<std::unique_ptr<Database>> OpenWithTables(std::string_view location, bool create,
                                                           const std::function<bool(Database&)>& makeTables,
                                                           const std::string& tables) {
  auto opened = OpenDatabase(location, create);
  if (!opened.ok) return opened;
  Database& db = *opened.value;
  if (!RetryWhileBusy(db, [&] { return makeTables(db); })) {
    const std::string where = IsPostgresLocation(location) ? "the database" : std::string(location);
    // The error is read from the connection while `opened` still owns it.
    return backend::Outcome<std::unique_ptr<Database>>::Failure(db.ErrorOf("cannot create " + tables + " in " + where));
  }
  return opened;
}

}  // namespace service_logic::sql
