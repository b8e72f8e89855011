#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service_logic/mobile_backend/mobile_store_types.h"
#include "service_logic/mobile_backend/query.h"

namespace service_logic::sql {
class Database;
}

namespace service_logic::mobile_backend {

// The mobile back-end's records in a database (an SQLite file or PostgreSQL), which may be the
// game back-end's: rows of named classes with typed fields, and named files. Shared by several connections as
// the game back-end's database is; every write is one transaction and every value reaches SQL
// bound, never as SQL text. One connection is used by one thread at a time.
class MobileStore {
 public:
  MobileStore();
  ~MobileStore();
  MobileStore(const MobileStore&) = delete;
  MobileStore& operator=(const MobileStore&) = delete;

  // Opens the database at `location`, a PostgreSQL connection string or an SQLite file (created
  // when `create` is set), and makes sure the tables exist.
  std::optional<Error> Open(const std::filesystem::path& location, bool create);
  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  // Rows as `reader` may see them: the transfer class is the operator's only (`asOperator`), and
  // its password hashes never leave the store; rows of kOwnerOnlyClasses are found only by
  // their owner; a row's owner is shown to that owner (and the operator) alone.
  Outcome<std::vector<Row>> Find(const Query& query, const std::string& reader, bool asOperator = false);
  // The rows that match the query's conditions, whatever its order, limit and skip, among
  // those `reader` may find.
  Outcome<std::int64_t> Count(const Query& query, const std::string& reader, bool asOperator = false);
  // Inserts a row without a server id under `newObjectId`, owned by `identity`; updates the
  // fields the row holds of the row with its id, when `identity` owns it (others stay). The
  // answer is the whole row as stored. `asOperator` writes whatever the owner (the operator's
  // tool; rows it creates have no owner).
  Outcome<Row> Save(const Row& row, const std::string& identity, const std::string& newObjectId,
                    bool asOperator = false);
  Outcome<Done> Delete(const std::string& className, const std::string& objectId, const std::string& identity,
                       bool asOperator = false);

  // Files are owned as rows are: a file of the same name is replaced, and a file is replaced,
  // deleted or fetched only by the identity that first saved it ("NotOwner"), or the operator;
  // the operator's files are fetched by all.
  Outcome<Done> SaveFile(const std::string& name, const Bytes& bytes, const std::string& identity,
                         bool asOperator = false);
  Outcome<Bytes> FetchFile(const std::string& name, const std::string& reader, bool asOperator = false);
  Outcome<Done> DeleteFile(const std::string& name, const std::string& identity, bool asOperator = false);

  // Issues the transfer ID `code` for `owner`, whose own ID (`issuerCode`, transfer::CodeOf its
  // device identity) it must be: stores `file` as the ID's file, closes the ID's earlier rows
  // and adds an open row with the password's hash, all or nothing; a new issue also lifts a
  // lock of the ID. The password must have kMinPasswordLength characters at least and not be a
  // common one ("CommonPassword").
  Outcome<Done> IssueTransfer(const std::string& code, const std::string& password, const std::string& device,
                              const Bytes& file, const std::string& owner, const std::string& issuerCode,
                              const std::string& newObjectId);
  // Takes the ID's file over for `claimant` when `password` is that of its open row: answers the
  // file, deletes it and marks every row of the ID used, all or nothing. A wrong password counts
  // toward the ID's lock ("TooManyAttempts" from kMaxFailedAttempts on) and the claimant's
  // (kMaxClaimantFailures within kClaimantWindowSeconds); "TransferNotFound" for a wrong ID or
  // password, which cost the same work, "TransferUsed" for the password of an ID already taken
  // over. The password is checked outside the write lock, which is taken only to count a
  // failure or complete the take-over.
  Outcome<Bytes> ClaimTransfer(const std::string& code, const std::string& password, const std::string& claimant);
  // Called as a claim is about to check a password, holding no lock (tests).
  std::function<void()> beforePasswordCheck;

  // Files what a database of an earlier version filed under the device identity itself (rows,
  // files, a claimant's wrong passwords) under its owner key instead, and records the transfer
  // ID that the owner may issue. An identity of an owner key's form moves nothing.
  std::optional<Error> FileUnderOwnerKey(const std::string& identity, const std::string& owner,
                                         const std::string& issuerCode);
  // The transfer ID recorded for `owner`; "" when none was.
  Outcome<std::string> IssuerCodeOf(const std::string& owner);

 private:
  Error DatabaseError(const std::string& doing) const;
  // The row's fields as stored, into `row`; false on a database error.
  bool ReadFields(std::int64_t rowKey, Row& row);
  // Sets one field of the row `rowKey`, inside the caller's transaction.
  bool WriteField(std::int64_t rowKey, const std::string& className, const std::string& field, const Value& value);
  // How many fields the row `rowKey` would hold with `row`'s written; nullopt on an error.
  std::optional<std::size_t> FieldCountWith(std::int64_t rowKey, const Row& row);
  // The count that `sql` selects with the texts bound from ?1 on; nullopt on an error.
  std::optional<std::int64_t> CountOf(const char* sql, const std::vector<std::string>& bound);
  // How many rows of the class have no `field`, from the counts the schema's triggers keep.
  std::optional<std::int64_t> RowsWithoutField(const std::string& className, const std::string& field);
  // Appends to `found` the keys of the rows of one part of the query, with or without its
  // order's field (`withField`), from `skip` on, `limit` of them at most (-1: all); with
  // `count`, counts them there instead. False on a database error.
  bool FindPart(const Query& query, const std::string& reader, bool ownerOnly, bool withField, std::int64_t limit,
                std::int64_t skip, std::vector<std::int64_t>& found, std::int64_t* count = nullptr);

  std::unique_ptr<sql::Database> db_;
};

}  // namespace service_logic::mobile_backend
