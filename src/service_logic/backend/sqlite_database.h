#pragma once

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "service_logic/backend/store_types.h"

// What every database of the service stand-ins does the same way: a file shared by several
// connections, in one process or several, in WAL mode with a busy timeout, written one
// transaction at a time.
namespace service_logic::backend {

inline constexpr int kBusyTimeoutMilliseconds = 5000;

// BEGIN IMMEDIATE takes the write lock up front, so a read-then-write cannot be overtaken by
// another connection. Leaving the scope without Commit rolls everything back.
class WriteTransaction {
 public:
  explicit WriteTransaction(sqlite3* db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  bool Began() const { return began_; }
  bool Commit();

 private:
  sqlite3* db_;
  bool began_;
  bool committed_ = false;
};

// Whether an SQLite result code says another connection holds a lock.
bool IsBusy(int result);

// "DatabaseBusy" when another connection held the lock, else "DatabaseError", with what was
// being done and SQLite's message.
Error DatabaseErrorOf(sqlite3* db, const std::string& doing);

// Runs `attempt` again while another connection holds the lock it needs, for up to the busy
// timeout: SQLite answers some lock waits, such as the journal-mode change of a database that
// others are creating too, at once instead of calling the busy handler.
template <class Attempt>
int RetryWhileBusy(Attempt attempt) {
  constexpr auto kPause = std::chrono::milliseconds(5);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
  int result;
  while (IsBusy(result = attempt()) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kPause);
  return result;
}

// Opens `file` (creating it and its folder when `create` is set) in WAL mode with the busy
// timeout and foreign keys on. On success `*db` is the connection, else null.
std::optional<Error> OpenSharedDatabase(const std::filesystem::path& file, bool create, sqlite3** db);

}  // namespace service_logic::backend
