/*
 * Keeps what is common to both databases: wording a recorded failure as an Error, running a
 * value-free statement to its end, and repeating an attempt that met another connection's lock.
 */
#include "service_logic/sql/database.h"

#include <chrono>
#include <thread>

namespace service_logic::sql {

Error Database::ErrorOf(const std::string& doing) const {
  return Error{LastFailureWasBusy() ? backend::errors::kDatabaseBusy : backend::errors::kDatabaseError,
               doing + ": " + LastFailureMessage()};
}

Step RunConstant(Database& db, std::string_view sql) {
  Statement statement(db, sql);
  Step step;
  while ((step = statement.Next()) == Step::Row) {
  }
  return step;
}

bool RetryWhileBusy(Database& db, const std::function<bool()>& attempt) {
  constexpr auto kPause = std::chrono::milliseconds(5);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
  bool done;
  // The deadline is checked only between attempts, so the first always runs and one that itself
  // waits for a lock can end past it.
  while (!(done = attempt()) && db.LastFailureWasBusy() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kPause);
  return done;
}

}  // namespace service_logic::sql
