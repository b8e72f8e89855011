#include <sqlite3.h>

#include "service_logic/backend/sqlite_database.h"
#include "service_logic/backend/sqlite_statement.h"
#include "service_logic/mobile_backend/mobile_store.h"

namespace service_logic::mobile_backend {
namespace {

// 64 lower-case hexadecimal digits: what the server files a device under.
bool HasOwnerKeyForm(const std::string& text) {
  if (text.size() != 64) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Moved from the identity to the owner key: ?1 the identity, ?2 the key. A claimant's count
// already kept under the key stays.
constexpr const char* kMoves[] = {
    "UPDATE object_rows SET owner = ?2 WHERE owner = ?1",
    "UPDATE stored_files SET owner = ?2 WHERE owner = ?1",
    "UPDATE OR IGNORE transfer_claimants SET claimant = ?2 WHERE claimant = ?1",
    "DELETE FROM transfer_claimants WHERE claimant = ?1 AND claimant <> ?2",
};

}  // namespace

std::optional<Error> MobileStore::FileUnderOwnerKey(const std::string& identity, const std::string& owner,
                                                    const std::string& issuerCode) {
  backend::WriteTransaction transaction(db_);
  if (!transaction.Began()) return DatabaseError("cannot start filing under the owner key");
  if (!HasOwnerKeyForm(identity) && identity != owner)
    for (const char* sql : kMoves) {
      backend::SqliteStatement move(db_, sql);
      move.Bind(1, identity).Bind(2, owner);
      if (move.Step() != SQLITE_DONE) return DatabaseError("cannot file under the owner key");
    }
  backend::SqliteStatement record(db_,
                                  "INSERT INTO transfer_issuers (owner, code) VALUES (?1, ?2)"
                                  " ON CONFLICT (owner) DO UPDATE SET code = excluded.code");
  record.Bind(1, owner).Bind(2, issuerCode);
  if (record.Step() != SQLITE_DONE || !transaction.Commit()) return DatabaseError("cannot file under the owner key");
  return std::nullopt;
}

Outcome<std::string> MobileStore::IssuerCodeOf(const std::string& owner) {
  backend::SqliteStatement select(db_, "SELECT code FROM transfer_issuers WHERE owner = ?1");
  select.Bind(1, owner);
  const int found = select.Step();
  if (found == SQLITE_ROW) return Outcome<std::string>::Success(select.Text(0));
  if (found != SQLITE_DONE) return Outcome<std::string>::Failure(DatabaseError("cannot read the issuer's ID"));
  return Outcome<std::string>::Success("");
}

}  // namespace service_logic::mobile_backend
