/*
 * Saves, fetches and deletes whole files as rows of the stored_files table, keyed by name. Each
 * operation checks the name before it touches the database, and the two that write do so inside a
 * write transaction and report success only after its commit. A missing file is reported apart
 * from a database failure.
 */
#include <sqlite3.h>

#include "platform/backend/sqlite_database.h"
#include "platform/backend/sqlite_statement.h"
#include "platform/mobile_backend/mobile_store.h"

namespace platform::mobile_backend {
namespace {

using backend::SqliteStatement;

// Files are stored under flat names: nothing that could name a folder or a parent.
std::optional<Error> CheckFileName(const std::string& name) {
  auto refuse = [](const std::string& why) { return Error{errors::kInvalidFileName, why}; };
  if (name.empty()) return refuse("the file name is empty");
  if (name.size() > kMaxFileNameBytes)
    return refuse("the file name is longer than " + std::to_string(kMaxFileNameBytes) + " bytes");
  // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the string
  // would end before it.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return refuse("the file name holds '/', '\\' or NUL");
  // Refused anywhere in the name, so "a..b" fails as well as "..".
  if (name.find("..") != std::string::npos) return refuse("the file name holds \"..\"");
  return std::nullopt;
}

}  // namespace

Outcome<Done> MobileStore::SaveFile(const std::string& name, const Bytes& bytes) {
  using Result = Outcome<Done>;
  if (auto error = CheckFileName(name)) return Result::Failure(*error);
  if (bytes.size() > kMaxFileBytes)
    return Result::Failure(errors::kFileTooLarge, "the file has " + std::to_string(bytes.size()) +
                                                      " bytes, more than " + std::to_string(kMaxFileBytes));
  backend::WriteTransaction transaction(db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start saving the file"));
  // One statement serves both a new name and a known one: on a conflict, excluded.data is the
  // value the insert carried, so the old contents are replaced.
  SqliteStatement write(db_,
                        "INSERT INTO stored_files (name, data) VALUES (?1, ?2)"
                        " ON CONFLICT (name) DO UPDATE SET data = excluded.data");
  write.Bind(1, name).BindBlob(2, bytes);
  if (write.Step() != SQLITE_DONE || !transaction.Commit())
    return Result::Failure(DatabaseError("cannot save the file"));
  return Result::Success({});
}

Outcome<Bytes> MobileStore::FetchFile(const std::string& name) {
  using Result = Outcome<Bytes>;
  if (auto error = CheckFileName(name)) return Result::Failure(*error);
  SqliteStatement select(db_, "SELECT data FROM stored_files WHERE name = ?1");
  select.Bind(1, name);
  const int found = select.Step();
  // A row is a hit, SQLITE_DONE without a row means that no file has the name, and anything else
  // is a database error.
  if (found == SQLITE_ROW) return Result::Success(select.Blob(0));
  if (found != SQLITE_DONE) return Result::Failure(DatabaseError("cannot read the file"));
  return Result::Failure(errors::kFileNotFound, "no file is named " + name);
}

Outcome<Done> MobileStore::DeleteFile(const std::string& name) {
  using Result = Outcome<Done>;
  if (auto error = CheckFileName(name)) return Result::Failure(*error);
  backend::WriteTransaction transaction(db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start deleting the file"));
  SqliteStatement erase(db_, "DELETE FROM stored_files WHERE name = ?1");
  erase.Bind(1, name);
  if (erase.Step() != SQLITE_DONE) return Result::Failure(DatabaseError("cannot delete the file"));
  // A DELETE that matches nothing also ends in SQLITE_DONE, so the change count is what reveals a
  // missing file; read it before another write on this connection alters it.
  if (sqlite3_changes(db_) == 0) return Result::Failure(errors::kFileNotFound, "no file is named " + name);
  if (!transaction.Commit()) return Result::Failure(DatabaseError("cannot delete the file"));
  return Result::Success({});
}

}  // namespace platform::mobile_backend
