/*
 * Saves, fetches and deletes named files in the table stored_files, under the identity that first
 * saved them. Saving and deleting look up the owner and write inside one write transaction, so the
 * ownership check and the change belong together, and success is reported only after the commit.
 * An operator passes the identity, ownership and quota checks but is still held to the name rules
 * and the size limit. Database failures are kept apart from a missing file throughout.
 */
#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/sql/database.h"

namespace service_logic::mobile_backend {
namespace {

using sql::Database;
using sql::Statement;
using sql::Step;

// Files are stored under flat names: nothing that could name a folder or a parent.
std::optional<Error> CheckFileName(const std::string& name) {
  auto refuse = [](const std::string& why) { return Error{errors::kInvalidFileName, why}; };
  if (name.empty()) return refuse("the file name is empty");
  if (name.size() > kMaxFileNameBytes)
    return refuse("the file name is longer than " + std::to_string(kMaxFileNameBytes) + " bytes");
  // The length 3 is needed: without it the string would end at the NUL, and a name holding one
  // would pass this test.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return refuse("the file name holds '/', '\\' or NUL");
  // Refuses two dots anywhere, so "a..b" fails as well as "..", while "a.b" passes.
  if (name.find("..") != std::string::npos) return refuse("the file name holds \"..\"");
  return std::nullopt;
}

// The owner of the file `name` (nullopt inside when there is none); nullopt on an error.
std::optional<std::optional<std::string>> OwnerOfFile(Database& db, const std::string& name) {
  Statement select(db, "SELECT owner FROM stored_files WHERE name = ?1");
  select.Bind(1, name);
  const Step found = select.Next();
  if (found == Step::Row) return std::optional<std::string>(select.Text(0));
  // No row means no such file, given as an empty inner optional. A file saved by an operator
  // differs: its inner optional holds an empty string.
  if (found == Step::Done) return std::optional<std::string>();
  return std::nullopt;
}

}  // namespace

Outcome<Done> MobileStore::SaveFile(const std::string& name, const Bytes& bytes, const std::string& identity,
                                    bool asOperator) {
  using Result = Outcome<Done>;
  if (auto error = CheckFileName(name)) return Result::Failure(*error);
  if (identity.empty() && !asOperator) return Result::Failure(errors::kNoIdentity, "a write needs an identity");
  if (bytes.size() > kMaxFileBytes)
    return Result::Failure(errors::kFileTooLarge, "the file has " + std::to_string(bytes.size()) +
                                                      " bytes, more than " + std::to_string(kMaxFileBytes));
  sql::WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start saving the file"));
  const auto owner = OwnerOfFile(*db_, name);
  if (!owner) return Result::Failure(DatabaseError("cannot look the file up"));
  // An operator's file has an empty owner, which no identity that got this far equals, so other
  // callers cannot replace it.
  if (owner->has_value() && !asOperator && **owner != identity)
    return Result::Failure(errors::kNotOwner, "the file was saved by another identity");
  // The quota is counted for new names alone: an identity that already owns the maximum can still
  // replace its own files.
  if (!owner->has_value() && !asOperator) {
    const auto owned = CountOf("SELECT COUNT(*) FROM stored_files WHERE owner = ?1", {identity});
    if (!owned) return Result::Failure(DatabaseError("cannot count the identity's files"));
    if (*owned >= kMaxFilesPerIdentity)
      return Result::Failure(errors::kQuotaExceeded,
                             "an identity may own " + std::to_string(kMaxFilesPerIdentity) + " files at most");
  }
  // A replaced file keeps its first owner.
  Statement write(*db_,
                  "INSERT INTO stored_files (name, data, owner) VALUES (?1, ?2, ?3)"
                  " ON CONFLICT (name) DO UPDATE SET data = excluded.data");
  // The owner bound here matters for a new name only, since the conflict branch sets just the
  // data. An operator who replaces an identity's file therefore leaves it with that identity.
  write.Bind(1, name).BindBlob(2, bytes).Bind(3, asOperator ? std::string() : identity);
  // Commit is tried only once the write has finished; if either fails, the save is reported as
  // failed.
  if (write.Next() != Step::Done || !transaction.Commit())
    return Result::Failure(DatabaseError("cannot save the file"));
  return Result::Success({});
}

Outcome<Bytes> MobileStore::FetchFile(const std::string& name, const std::string& reader, bool asOperator) {
  using Result = Outcome<Bytes>;
  if (auto error = CheckFileName(name)) return Result::Failure(*error);
  Statement select(*db_, "SELECT data, owner FROM stored_files WHERE name = ?1");
  select.Bind(1, name);
  const Step found = select.Next();
  if (found == Step::Row) {
    const std::string owner = select.Text(1);
    // Files without an owner, those an operator saved, are readable by everyone, even with an
    // empty reader. An owned file opens for its owner or an operator.
    if (!asOperator && !owner.empty() && owner != reader)
      return Result::Failure(errors::kNotOwner, "the file was saved by another identity");
    return Result::Success(select.Blob(0));
  }
  // Done means the query ran and found nothing, which is the not-found answer below; other results
  // are database errors.
  if (found != Step::Done) return Result::Failure(DatabaseError("cannot read the file"));
  return Result::Failure(errors::kFileNotFound, "no file is named " + name);
}

Outcome<Done> MobileStore::DeleteFile(const std::string& name, const std::string& identity, bool asOperator) {
  using Result = Outcome<Done>;
  if (auto error = CheckFileName(name)) return Result::Failure(*error);
  if (identity.empty() && !asOperator) return Result::Failure(errors::kNoIdentity, "a write needs an identity");
  sql::WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start deleting the file"));
  const auto owner = OwnerOfFile(*db_, name);
  if (!owner) return Result::Failure(DatabaseError("cannot look the file up"));
  // Must come before the ownership test, which dereferences the inner optional.
  if (!owner->has_value()) return Result::Failure(errors::kFileNotFound, "no file is named " + name);
  if (!asOperator && **owner != identity)
    return Result::Failure(errors::kNotOwner, "the file was saved by another identity");
  Statement erase(*db_, "DELETE FROM stored_files WHERE name = ?1");
  erase.Bind(1, name);
  if (erase.Next() != Step::Done) return Result::Failure(DatabaseError("cannot delete the file"));
  if (!transaction.Commit()) return Result::Failure(DatabaseError("cannot delete the file"));
  return Result::Success({});
}

}  // namespace service_logic::mobile_backend
