#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "service_logic/backend/store_types.h"

// The stores' view of a database: prepared statements with bound values, transactions and a
// cursor over the rows, the same on SQLite and on PostgreSQL. SQL texts number their values ?1,
// ?2...; the text itself is always a constant of the code.
namespace service_logic::sql {

using backend::Error;

enum class Dialect { Sqlite, Postgres };

// What a statement's step gave: a row to read, the end, or a failure the database reports.
enum class Step { Row, Done, Failed };

enum class TransactionKind {
  // Takes the database's write lock up front, so a read-then-write cannot be overtaken by
  // another connection, in this process or on another machine.
  Write,
  // Reads that see one state of the database, whatever others write meanwhile.
  Snapshot,
};

class PreparedStatement {
 public:
  virtual ~PreparedStatement() = default;
  // Parameters count from 1, as in ?1, ?2...
  virtual void Bind(int index, std::string_view text) = 0;
  virtual void Bind(int index, std::int64_t value) = 0;
  virtual void BindDouble(int index, double value) = 0;
  virtual void BindBlob(int index, std::span<const std::uint8_t> bytes) = 0;
  // Ready to run again with new values.
  virtual void Reset() = 0;
  virtual Step Next() = 0;
  // The current row's columns, from 0.
  virtual std::string Text(int column) const = 0;
  virtual std::int64_t Int(int column) const = 0;
  virtual double Double(int column) const = 0;
  virtual std::vector<std::uint8_t> Blob(int column) const = 0;
};

// One connection, used by one thread at a time.
class Database {
 public:
  virtual ~Database() = default;
  virtual Dialect Kind() const = 0;
  virtual std::unique_ptr<PreparedStatement> Prepare(std::string_view sql) = 0;
  // At most one transaction at a time; statements outside one commit on their own.
  virtual bool Begin(TransactionKind kind) = 0;
  virtual bool Commit() = 0;
  virtual void Rollback() = 0;
  // Whether the last failure was a wait for a lock that another connection held too long.
  virtual bool LastFailureWasBusy() const = 0;
  // "DatabaseBusy" after such a wait, else "DatabaseError", with what was being done and the
  // database's message about the last failure.
  Error ErrorOf(const std::string& doing) const;

 protected:
  virtual std::string LastFailureMessage() const = 0;
};

// A statement of `db`, read step by step.
class Statement {
 public:
  Statement(Database& db, std::string_view sql) : statement_(db.Prepare(sql)) {}

  Statement& Bind(int index, std::string_view text) {
    statement_->Bind(index, text);
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    statement_->Bind(index, value);
    return *this;
  }
  Statement& BindDouble(int index, double value) {
    statement_->BindDouble(index, value);
    return *this;
  }
  Statement& BindBlob(int index, std::span<const std::uint8_t> bytes) {
    statement_->BindBlob(index, bytes);
    return *this;
  }
  void Reset() { statement_->Reset(); }
  Step Next() { return statement_->Next(); }

  std::string Text(int column) const { return statement_->Text(column); }
  std::int64_t Int(int column) const { return statement_->Int(column); }
  double Double(int column) const { return statement_->Double(column); }
  std::vector<std::uint8_t> Blob(int column) const { return statement_->Blob(column); }

 private:
  std::unique_ptr<PreparedStatement> statement_;
};

// Runs a constant statement that takes no values to its end: Done, or Failed.
Step RunConstant(Database& db, std::string_view sql);

// A transaction for the scope: leaving it without Commit rolls everything back; a snapshot
// has nothing to keep and ends when the scope does.
class Transaction {
 public:
  Transaction(Database& db, TransactionKind kind) : db_(db), began_(db.Begin(kind)) {}
  ~Transaction() {
    if (began_ && !ended_) db_.Rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool Began() const { return began_; }
  bool Commit() {
    ended_ = true;
    return db_.Commit();
  }

 private:
  Database& db_;
  bool began_;
  bool ended_ = false;
};

// A write transaction (see TransactionKind::Write).
class WriteTransaction : public Transaction {
 public:
  explicit WriteTransaction(Database& db) : Transaction(db, TransactionKind::Write) {}
};

// Runs `attempt` (true on success) again while it fails on another connection's lock, for up to
// kBusyTimeoutMilliseconds: SQLite answers some lock waits, such as the journal-mode change of a
// database that others are creating too, at once instead of waiting.
inline constexpr int kBusyTimeoutMilliseconds = 5000;
bool RetryWhileBusy(Database& db, const std::function<bool()>& attempt);

}  // namespace service_logic::sql
