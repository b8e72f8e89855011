/*
 * Issues and claims save transfers, keeping a row with a password hash, a file and a count of
 * wrong passwords per transfer ID. An issue replaces the file, closes the earlier open rows and
 * adds a new open one in a single transaction. A claim reads the ID's state, checks the password
 * without the write lock, then takes the lock and reads the state again, acting only if both
 * readings agree. Wrong passwords count against the claimant and, for a known ID, against the ID
 * too. A successful claim deletes the file it returns.
 */
#include <chrono>

#include "service_logic/mobile_backend/common_passwords.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/mobile_backend/password_hash.h"
#include "service_logic/mobile_backend/stored_value.h"
#include "service_logic/mobile_backend/transfer.h"
#include "service_logic/sql/database.h"

namespace service_logic::mobile_backend {
namespace {

using sql::Database;
using sql::Statement;
using sql::Step;

// One transfer row, with its id in object_rows as the key. ClaimTransfer uses the equality to
// notice changes between its two readings, so a field added here takes part in that test.
struct TransferRow {
  std::int64_t key = 0;
  bool used = false;
  std::string hash;
  bool operator==(const TransferRow&) const = default;
};

// What a claim reads of its ID before it checks the password.
struct ClaimState {
  int failures = 0;
  std::vector<TransferRow> rows;
  bool operator==(const ClaimState&) const = default;
};

// A claim whose ID changed while its password was checked starts again, this many times at most.
constexpr int kClaimTries = 3;

// Wall-clock time, because the start of a claimant's window is stored in the database and must
// still mean something after a restart, which a steady clock would not offer.
std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" takes
// two bytes and counts once.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::optional<Error> CheckCode(const std::string& code) {
  if (!transfer::IsTransferCode(code))
    return Error{errors::kInvalidTransferCode, "a transfer ID is 8 lower-case hexadecimal digits"};
  return std::nullopt;
}

std::optional<Error> CheckPassword(const std::string& password) {
  // The minimum is in characters and the maximum in bytes. Six "é" are 12 bytes and pass; 65 of
  // them are 130 bytes and are refused.
  if (CharacterCount(password) < transfer::kMinPasswordLength || password.size() > transfer::kMaxPasswordBytes)
    return Error{errors::kInvalidPassword, "a transfer password has " + std::to_string(transfer::kMinPasswordLength) +
                                               " characters at least and " +
                                               std::to_string(transfer::kMaxPasswordBytes) + " bytes at most"};
  return std::nullopt;
}

// The rows of the ID in creation order; nothing on a database error.
std::optional<std::vector<TransferRow>> RowsOf(Database& db, const std::string& code) {
  // Column 1 is the used flag and column 2 the password hash. The order by id matters, as
  // RowToCheck takes later rows for newer ones.
  Statement select(db,
                   "SELECT r.id,"
                   " (SELECT value FROM object_fields WHERE row = r.id AND name = ?3),"
                   " (SELECT value FROM object_fields WHERE row = r.id AND name = ?4)"
                   " FROM object_rows r JOIN object_fields c ON c.row = r.id AND c.class = ?1"
                   " AND c.name = ?2 AND c.kind = ?5 AND c.value = ?6"
                   " WHERE r.class = ?1 ORDER BY r.id");
  select.Bind(1, transfer::kClass).Bind(2, transfer::kCodeField).Bind(3, transfer::kUsedField);
  select.Bind(4, transfer::kPasswordField).Bind(5, static_cast<std::int64_t>(Kind::Text)).Bind(6, code);
  std::vector<TransferRow> rows;
  Step step;
  while ((step = select.Next()) == Step::Row) rows.push_back({select.Int(0), select.Int(1) != 0, select.Text(2)});
  // The loop also ends on an error, and a partial list must not pass for the whole.
  if (step != Step::Done) return std::nullopt;
  return rows;
}

// The wrong passwords in a row for the ID; -1 on a database error.
int FailuresOf(Database& db, const std::string& code) {
  Statement select(db, "SELECT failures FROM transfer_attempts WHERE code = ?1");
  select.Bind(1, code);
  const Step step = select.Next();
  if (step == Step::Row) return static_cast<int>(select.Int(0));
  // An ID with no row has no wrong passwords; ClearFailures relies on this when it deletes the row
  // instead of storing zero.
  return step == Step::Done ? 0 : -1;
}

// Stores the count it is given rather than adding one, so the caller must have read the old count
// under the same write lock.
bool SetFailures(Database& db, const std::string& code, int failures) {
  Statement write(db,
                  "INSERT INTO transfer_attempts (code, failures) VALUES (?1, ?2)"
                  " ON CONFLICT (code) DO UPDATE SET failures = excluded.failures");
  write.Bind(1, code).Bind(2, std::int64_t{failures});
  return write.Next() == Step::Done;
}

bool ClearFailures(Database& db, const std::string& code) {
  Statement erase(db, "DELETE FROM transfer_attempts WHERE code = ?1");
  erase.Bind(1, code);
  return erase.Next() == Step::Done;
}

bool Matches(const std::string& hash, const std::string& password) {
  // The length is tested first to keep an oversized password away from the slow hash. Issued
  // passwords obey the same limit, so none is shut out by it.
  return password.size() <= transfer::kMaxPasswordBytes && VerifyPassword(hash, password);
}

// A hash no password is checked against but for the work: an unknown ID costs what a known one does.
const std::string& StandInHash() {
  // Made at the first call and kept for the life of the process, so later unknown IDs pay for one
  // verification and not for a new hash as well.
  static const std::string hash = HashPassword("stand-in for an unknown transfer ID").value_or("");
  return hash;
}

// The newest open row holds the password; with none open, the newest row tells a used ID.
const TransferRow* RowToCheck(const std::vector<TransferRow>& rows) {
  // Rows come oldest first, so the last open one wins: used, open, used gives the second. The
  // pointer leads into the caller's vector, which must outlive it; an empty vector gives null.
  const TransferRow* open = nullptr;
  for (const TransferRow& row : rows)
    if (!row.used) open = &row;
  return open ? open : rows.empty() ? nullptr : &rows.back();
}

// Two separate queries. Outside a transaction a write may fall between them, which ClaimTransfer
// catches by reading again under the lock.
std::optional<ClaimState> ClaimStateOf(Database& db, const std::string& code) {
  ClaimState state;
  state.failures = FailuresOf(db, code);
  auto rows = RowsOf(db, code);
  if (state.failures < 0 || !rows) return std::nullopt;
  state.rows = std::move(*rows);
  return state;
}

// The claimant's wrong passwords within the window that ends now; -1 on a database error.
int ClaimantFailuresOf(Database& db, const std::string& claimant, std::int64_t now) {
  Statement select(db, "SELECT failures, since FROM transfer_claimants WHERE claimant = ?1");
  select.Bind(1, claimant);
  const Step step = select.Next();
  if (step == Step::Done) return 0;
  if (step != Step::Row) return -1;
  // The window is measured from its first failure. With 20 failures since second 1000, second 4599
  // still gives 20 and second 4600 gives 0.
  return now - select.Int(1) >= transfer::kClaimantWindowSeconds ? 0 : static_cast<int>(select.Int(0));
}

// Uses the count from ClaimantFailuresOf merely to choose a branch: 0 means no row or an expired
// window, so the count becomes 1 and the window starts now. Otherwise the stored count rises by
// one and the start stays put, so further wrong guesses do not extend the window.
bool CountClaimantFailure(Database& db, const std::string& claimant, std::int64_t now) {
  const int failures = ClaimantFailuresOf(db, claimant, now);
  if (failures < 0) return false;
  // A window that ran out starts again from this failure.
  Statement write(db,
                  "INSERT INTO transfer_claimants (claimant, failures, since) VALUES (?1, 1, ?2)"
                  " ON CONFLICT (claimant) DO UPDATE SET"
                  " failures = CASE WHEN ?3 = 0 THEN 1 ELSE transfer_claimants.failures + 1 END,"
                  " since = CASE WHEN ?3 = 0 THEN excluded.since ELSE transfer_claimants.since END");
  write.Bind(1, claimant).Bind(2, now).Bind(3, std::int64_t{failures});
  return write.Next() == Step::Done;
}

Error Locked() { return Error{errors::kTooManyAttempts, "the transfer ID is locked after too many wrong passwords"}; }

}  // namespace

Outcome<Done> MobileStore::IssueTransfer(const std::string& code, const std::string& password,
                                         const std::string& device, const Bytes& file, const std::string& owner,
                                         const std::string& issuerCode, const std::string& newObjectId) {
  using Result = Outcome<Done>;
  // The checks that need neither the database nor the hash come first, so a malformed issue is
  // refused cheaply.
  if (owner.empty()) return Result::Failure(errors::kNoIdentity, "an issue needs an identity");
  if (auto error = CheckCode(code)) return Result::Failure(*error);
  if (issuerCode != code)
    return Result::Failure(errors::kInvalidTransferCode, "the transfer ID is not the start of the issuer's identity");
  if (auto error = CheckPassword(password)) return Result::Failure(*error);
  if (IsCommonPassword(password))
    return Result::Failure(errors::kCommonPassword, "the transfer password is one of the commonest passwords");
  if (file.size() > transfer::kMaxFileBytes)
    return Result::Failure(errors::kFileTooLarge, "the transfer file has " + std::to_string(file.size()) +
                                                      " bytes, more than " + std::to_string(transfer::kMaxFileBytes));
  // Made before the write lock is taken: the hash is slow on purpose.
  const std::optional<std::string> hash = HashPassword(password);
  if (!hash) return Result::Failure(errors::kDatabaseError, "cannot hash the password");

  sql::WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start issuing the transfer"));
  // There is one file per ID, so a new issue overwrites the file of an earlier one that was not
  // claimed.
  Statement storeFile(*db_,
                      "INSERT INTO transfer_files (code, data) VALUES (?1, ?2)"
                      " ON CONFLICT (code) DO UPDATE SET data = excluded.data");
  storeFile.Bind(1, code).BindBlob(2, file);
  if (storeFile.Next() != Step::Done) return Result::Failure(DatabaseError("cannot store the transfer file"));

  const auto earlier = RowsOf(*db_, code);
  if (!earlier) return Result::Failure(DatabaseError("cannot read the transfer rows"));
  // After this loop no earlier row is open, which leaves the row added below as the single open
  // one.
  for (const TransferRow& row : *earlier)
    if (!row.used && !WriteField(row.key, transfer::kClass, transfer::kUsedField, Value{true}))
      return Result::Failure(DatabaseError("cannot close the earlier transfer rows"));

  Statement insert(*db_, "INSERT INTO object_rows (class, object_id, owner) VALUES (?1, ?2, ?3) RETURNING id");
  insert.Bind(1, transfer::kClass).Bind(2, newObjectId).Bind(3, owner);
  if (newObjectId.empty() || insert.Next() != Step::Row)
    return Result::Failure(DatabaseError("cannot store the transfer row"));
  const std::int64_t key = insert.Int(0);
  // The key has to be read before this. The reset finishes the RETURNING statement, as SQLite will
  // not commit while a write statement is still under way.
  insert.Reset();
  const std::pair<const char*, Value> fields[] = {
      {transfer::kCodeField, Value{code}},
      {transfer::kUsedField, Value{false}},
      {transfer::kDeviceField, Value{device}},
      {transfer::kPasswordField, Value{*hash}},
  };
  for (const auto& [field, value] : fields)
    if (!WriteField(key, transfer::kClass, field, value))
      return Result::Failure(DatabaseError("cannot store the transfer row"));
  // Clearing the count is what unlocks an ID that had reached its limit. It belongs to the same
  // transaction, so a failed issue does not unlock anything.
  if (!ClearFailures(*db_, code) || !transaction.Commit())
    return Result::Failure(DatabaseError("cannot issue the transfer"));
  return Result::Success({});
}

Outcome<Bytes> MobileStore::ClaimTransfer(const std::string& code, const std::string& password,
                                          const std::string& claimant) {
  using Result = Outcome<Bytes>;
  if (auto error = CheckCode(code)) return Result::Failure(*error);

  for (int tries = 0; tries < kClaimTries; ++tries) {
    // Read and checked without the write lock: the hash is slow on purpose, and wrong guesses
    // must not hold up every other write to the database.
    const std::int64_t now = NowSeconds();
    const int claimantFailures = ClaimantFailuresOf(*db_, claimant, now);
    const auto seen = ClaimStateOf(*db_, code);
    if (claimantFailures < 0 || !seen) return Result::Failure(DatabaseError("cannot read the transfer"));
    // Both limits are tested before the password, so a claimant or an ID over its limit is refused
    // even with the right one, and without the cost of a hash.
    if (claimantFailures >= transfer::kMaxClaimantFailures)
      return Result::Failure(errors::kTooManyGuesses, "this device gave too many wrong passwords; try again later");
    if (seen->failures >= transfer::kMaxFailedAttempts) return Result::Failure(Locked());
    const TransferRow* checked = RowToCheck(seen->rows);
    // An optional hook that runs between the first reading and the password check, where a change
    // to the ID makes the second reading differ.
    if (beforePasswordCheck) beforePasswordCheck();
    // Matches stands first on purpose: testing `checked` before it would skip the hash work for an
    // unknown ID and make the answer come sooner.
    const bool matches = Matches(checked ? checked->hash : StandInHash(), password) && checked;

    sql::WriteTransaction transaction(*db_);
    if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start the take-over"));
    const auto current = ClaimStateOf(*db_, code);
    if (!current) return Result::Failure(DatabaseError("cannot read the transfer"));
    // The password was checked against `seen`, so its result holds under the lock only if nothing
    // differs, the failure count included. When every try meets a change, the loop ends in the
    // busy error below.
    if (*current != *seen) continue;  // issued, claimed or guessed at meanwhile: check again

    if (!matches) {
      // An unknown ID gets no attempts row; that guess counts against the claimant alone.
      if (checked && !SetFailures(*db_, code, current->failures + 1))
        return Result::Failure(DatabaseError("cannot count the wrong password"));
      // This refusal must commit, or both counts would be lost and the limits would never be
      // reached.
      if (!CountClaimantFailure(*db_, claimant, now) || !transaction.Commit())
        return Result::Failure(DatabaseError("cannot count the wrong password"));
      // The guess that reaches the limit already gets the locked answer: with 4 failures stored, a
      // fifth wrong password stores 5 and returns Locked.
      if (checked && current->failures + 1 >= transfer::kMaxFailedAttempts) return Result::Failure(Locked());
      return Result::Failure(errors::kTransferNotFound, "no transfer has this ID and password");
    }
    // Told only to a claimant with the right password; a wrong one gets the same answer as an
    // unknown ID.
    if (checked->used) return Result::Failure(errors::kTransferUsed, "the transfer has been taken over");

    Statement select(*db_, "SELECT data FROM transfer_files WHERE code = ?1");
    select.Bind(1, code);
    const Step found = select.Next();
    if (found == Step::Done) return Result::Failure(errors::kFileNotFound, "the transfer has no file");
    if (found != Step::Row) return Result::Failure(DatabaseError("cannot read the transfer file"));
    Bytes file = select.Blob(0);
    // The bytes are taken out first, then the read is finished before the same table is changed.
    select.Reset();
    Statement erase(*db_, "DELETE FROM transfer_files WHERE code = ?1");
    erase.Bind(1, code);
    if (erase.Next() != Step::Done) return Result::Failure(DatabaseError("cannot delete the transfer file"));
    // Once the rows are marked, repeating this claim finds no open row, checks the newest one and
    // is answered with kTransferUsed.
    for (const TransferRow& row : current->rows)
      if (!WriteField(row.key, transfer::kClass, transfer::kUsedField, Value{true}))
        return Result::Failure(DatabaseError("cannot mark the transfer rows used"));
    if (!ClearFailures(*db_, code) || !transaction.Commit())
      return Result::Failure(DatabaseError("cannot complete the take-over"));
    return Result::Success(std::move(file));
  }
  return Result::Failure(errors::kDatabaseBusy, "the transfer kept changing during the take-over");
}

}  // namespace service_logic::mobile_backend
