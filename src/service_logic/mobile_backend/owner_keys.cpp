/*
 * Refiles what is stored under a device identity to an owner key and keeps one transfer code per
 * owner. The moves and the code's upsert share one write transaction and are committed together at
 * the end, so a caller that gets no error has both. The code recorded there is what the lookup by
 * owner later returns.
 */
#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/sql/database.h"

namespace service_logic::mobile_backend {
namespace {

using sql::Statement;
using sql::Step;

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
    ("UPDATE transfer_claimants SET claimant = ?2 WHERE claimant = ?1"
     " AND NOT EXISTS (SELECT 1 FROM transfer_claimants WHERE claimant = ?2)"),
    "DELETE FROM transfer_claimants WHERE claimant = ?1 AND claimant <> ?2",
};

}  // namespace

std::optional<Error> MobileStore::FileUnderOwnerKey(const std::string& identity, const std::string& owner,
                                                    const std::string& issuerCode) {
  sql::WriteTransaction transaction(*db_);
  if (!transaction.Began()) return DatabaseError("cannot start filing under the owner key");
  if (!HasOwnerKeyForm(identity) && identity != owner)
    for (const char* sql : kMoves) {
      // Order matters: the claimant update does nothing when the key already has a count, and the
      // delete after it then drops the identity's leftover. With counts under both, the key's
      // stays and the identity's goes; with only the identity's, it is renamed and the delete
      // finds nothing.
      Statement move(*db_, sql);
      move.Bind(1, identity).Bind(2, owner);
      if (move.Next() != Step::Done) return DatabaseError("cannot file under the owner key");
    }
  // An owner has one row here, so a later call replaces the earlier code.
  Statement record(*db_,
                   "INSERT INTO transfer_issuers (owner, code) VALUES (?1, ?2)"
                   " ON CONFLICT (owner) DO UPDATE SET code = excluded.code");
  record.Bind(1, owner).Bind(2, issuerCode);
  if (record.Next() != Step::Done || !transaction.Commit()) return DatabaseError("cannot file under the owner key");
  return std::nullopt;
}

Outcome<std::string> MobileStore::IssuerCodeOf(const std::string& owner) {
  Statement select(*db_, "SELECT code FROM transfer_issuers WHERE owner = ?1");
  select.Bind(1, owner);
  const Step found = select.Next();
  if (found == Step::Row) return Outcome<std::string>::Success(select.Text(0));
  if (found != Step::Done) return Outcome<std::string>::Failure(DatabaseError("cannot read the issuer's ID"));
  // No row is not a failure: an owner without a recorded code gets an empty string.
  return Outcome<std::string>::Success("");
}

}  // namespace service_logic::mobile_backend
