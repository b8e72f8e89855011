#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/mobile_backend/stored_value.h"
#include "service_logic/mobile_backend/transfer.h"
#include "service_logic/sql/database.h"

namespace service_logic::mobile_backend {
namespace {

using sql::Dialect;
using sql::Statement;
using sql::Step;

Error Invalid(const std::string& why) { return Error{errors::kInvalidQuery, why}; }

std::optional<Error> CheckName(const std::string& name, const char* what) {
  if (name.empty() || name.size() > kMaxNameBytes)
    return Invalid(std::string(what) + " must have 1 to " + std::to_string(kMaxNameBytes) + " bytes");
  return std::nullopt;
}

std::optional<Error> CheckValue(const Value& value) {
  // SQLite would store NaN as NULL.
  if (const auto* number = std::get_if<double>(&value); number && std::isnan(*number))
    return Invalid("a value cannot be NaN");
  if (const auto* text = std::get_if<std::string>(&value); text && text->size() > kMaxTextValueBytes)
    return Error{errors::kValueTooLarge, "a text value has " + std::to_string(text->size()) + " bytes, more than " +
                                             std::to_string(kMaxTextValueBytes)};
  return std::nullopt;
}

Error TooManyFields(std::size_t count) {
  return Error{errors::kTooManyFields,
               "a row would hold " + std::to_string(count) + " fields, more than " + std::to_string(kMaxFieldsPerRow)};
}

bool IsTransferClass(const std::string& className) { return className == transfer::kClass; }

bool IsOwnerOnly(const std::string& className) {
  return std::find(std::begin(kOwnerOnlyClasses), std::end(kOwnerOnlyClasses), className) !=
         std::end(kOwnerOnlyClasses);
}

// The transfer rows are the server's: clients reach them only through the transfer operations.
std::optional<Error> CheckAccess(const std::string& className, bool asOperator) {
  if (IsTransferClass(className) && !asOperator)
    return Error{errors::kNotAllowed, std::string("the class ") + transfer::kClass + " is not open to clients"};
  return std::nullopt;
}

// A password hash is never compared or ordered on, not even by the operator.
std::optional<Error> CheckHashUnused(const Query& query, const std::string& field) {
  if (IsTransferClass(query.className) && field == transfer::kPasswordField)
    return Invalid(std::string("the field ") + transfer::kPasswordField + " cannot be queried");
  return std::nullopt;
}

// Rows leave the store without their password hash.
void Redact(Row& row) {
  if (IsTransferClass(row.className)) row.fields.erase(transfer::kPasswordField);
}

std::optional<Error> CheckQuery(const Query& query, bool asOperator) {
  if (auto error = CheckName(query.className, "a class name")) return error;
  if (auto error = CheckAccess(query.className, asOperator)) return error;
  for (const auto& condition : query.conditions) {
    if (auto error = CheckName(condition.field, "a field name")) return error;
    if (auto error = CheckValue(condition.value)) return error;
    if (auto error = CheckHashUnused(query, condition.field)) return error;
  }
  if (query.order) {
    if (auto error = CheckName(query.order->field, "a field name")) return error;
    if (auto error = CheckHashUnused(query, query.order->field)) return error;
  }
  if (query.limit && *query.limit < 0) return Invalid("the limit cannot be negative");
  if (query.skip < 0) return Invalid("the skip cannot be negative");
  return std::nullopt;
}

std::optional<Error> CheckRow(const Row& row, bool asOperator) {
  if (auto error = CheckName(row.className, "a class name")) return error;
  if (auto error = CheckAccess(row.className, asOperator)) return error;
  if (row.fields.size() > kMaxFieldsPerRow) return TooManyFields(row.fields.size());
  for (const auto& [field, value] : row.fields) {
    if (auto error = CheckName(field, "a field name")) return error;
    if (auto error = CheckValue(value)) return error;
    // Only the issue operation writes a password, and only as its hash.
    if (IsTransferClass(row.className) && field == transfer::kPasswordField)
      return Invalid(std::string("the field ") + transfer::kPasswordField + " is written only by an issue");
  }
  return std::nullopt;
}

// The test of condition `i` on the fields table under `alias`. The SQL is made of constants
// and positions only: the class is bound at ?1 and condition i's name, kind and value at
// ?(2 + 3i) onwards.
std::string ConditionTest(Dialect dialect, const Query& query, size_t i, const std::string& alias) {
  const int first = 2 + 3 * static_cast<int>(i);
  const char* comparison = query.conditions[i].comparison == Query::Comparison::Equal ? " = ?" : " > ?";
  return alias + ".class = ?1 AND " + alias + ".name = ?" + std::to_string(first) + " AND " + alias + ".kind = ?" +
         std::to_string(first + 1) + " AND " + ComparedValue(dialect, KindOf(query.conditions[i].value), alias) +
         comparison + std::to_string(first + 2);
}

// Joins of the fields table, one per condition from `from` on, to the row `rowColumn`;
// conditions on the field `tested` (the order's, tested on its own join) are left out.
std::string ConditionJoins(Dialect dialect, const Query& query, size_t from, const std::string& rowColumn,
                           const std::string* tested = nullptr) {
  std::string sql;
  for (size_t i = from; i < query.conditions.size(); ++i) {
    if (tested && query.conditions[i].field == *tested) continue;
    const std::string alias = "c" + std::to_string(i);
    sql.append(" JOIN object_fields ").append(alias).append(" ON ").append(alias).append(".row = ");
    sql.append(rowColumn).append(" AND ").append(ConditionTest(dialect, query, i, alias));
  }
  return sql;
}

// The first position after the conditions'.
int PositionAfterConditions(const Query& query) { return 2 + 3 * static_cast<int>(query.conditions.size()); }

void BindConditions(Statement& statement, const Query& query) {
  int index = 2;
  for (const auto& condition : query.conditions) {
    statement.Bind(index, condition.field).Bind(index + 1, static_cast<std::int64_t>(KindOf(condition.value)));
    BindValue(statement, index + 2, condition.value);
    index += 3;
  }
}

bool ConditionsTest(const Query& query, const std::string& field) {
  return std::any_of(query.conditions.begin(), query.conditions.end(),
                     [&](const Query::Condition& condition) { return condition.field == field; });
}

// The SQL of one part of a query: `columns` of the rows it finds, by their keys. An ordered
// query comes in two parts, the rows with the order's field (`withField`), walked in the
// field index's order, and the rows without it, in creation order; an unordered query is the
// second part without that test. Positions: the class at ?1, the conditions' from ?2 on (see
// ConditionTest), then the order's field, the owner, the limit and the skip.
std::string PartSql(Dialect dialect, const Query& query, bool ownerOnly, bool withField, const char* columns) {
  int next = PositionAfterConditions(query);
  const std::string field = "?" + std::to_string(next++);
  const std::string owner = ownerOnly ? " AND r.owner = ?" + std::to_string(next++) : std::string();
  std::string sql = std::string("SELECT ") + columns;
  if (withField) {
    // A field's class is its row's: the rows are joined only for their owner.
    sql += " FROM object_fields o" + (ownerOnly ? " JOIN object_rows r ON r.id = o.row" + owner : std::string()) +
           ConditionJoins(dialect, query, 0, "o.row", &query.order->field) +
           " WHERE o.class = ?1 AND o.name = " + field;
    for (size_t i = 0; i < query.conditions.size(); ++i)
      if (query.conditions[i].field == query.order->field) sql += " AND " + ConditionTest(dialect, query, i, "o");
    // Ties go by creation order in both directions; a descending walk of the index sorts
    // only each run of equal values again.
    sql += " ORDER BY " + ValueOrder(dialect, "o", query.order->descending) + ", o.row";
  } else {
    sql += " FROM object_rows r" + ConditionJoins(dialect, query, 0, "r.id") + " WHERE r.class = ?1" + owner;
    if (query.order)
      sql += " AND NOT EXISTS (SELECT 1 FROM object_fields m WHERE m.row = r.id AND m.name = " + field + ")";
    sql += " ORDER BY r.id";
  }
  sql += " LIMIT ?" + std::to_string(next) + " OFFSET ?" + std::to_string(next + 1);
  return sql;
}

constexpr const char* kReadFields = "SELECT name, type, value FROM object_fields WHERE row = ?1";

// The fields of the row `rowKey` into `row`, with `select` (kReadFields); false on an error.
bool ReadFieldsWith(Statement& select, std::int64_t rowKey, Row& row) {
  select.Reset();
  select.Bind(1, rowKey);
  Step step;
  while ((step = select.Next()) == Step::Row) row.fields.insert_or_assign(select.Text(0), ReadValue(select, 1, 2));
  return step == Step::Done;
}

}  // namespace

std::optional<std::size_t> MobileStore::FieldCountWith(std::int64_t rowKey, const Row& row) {
  Statement select(*db_, "SELECT name FROM object_fields WHERE row = ?1");
  select.Bind(1, rowKey);
  std::set<std::string> names;
  for (const auto& [field, value] : row.fields) names.insert(field);
  Step step;
  while ((step = select.Next()) == Step::Row) names.insert(select.Text(0));
  if (step != Step::Done) return std::nullopt;
  return names.size();
}

std::optional<std::int64_t> MobileStore::CountOf(const char* sql, const std::vector<std::string>& bound) {
  Statement select(*db_, sql);
  for (std::size_t i = 0; i < bound.size(); ++i) select.Bind(static_cast<int>(i) + 1, bound[i]);
  if (select.Next() != Step::Row) return std::nullopt;
  return select.Int(0);
}

bool MobileStore::ReadFields(std::int64_t rowKey, Row& row) {
  Statement select(*db_, kReadFields);
  return ReadFieldsWith(select, rowKey, row);
}

bool MobileStore::WriteField(std::int64_t rowKey, const std::string& className, const std::string& field,
                             const Value& value) {
  Statement write(*db_,
                  "INSERT INTO object_fields (row, class, name, kind, type, value)"
                  " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                  " ON CONFLICT (row, name) DO UPDATE SET"
                  " kind = excluded.kind, type = excluded.type, value = excluded.value");
  write.Bind(1, rowKey).Bind(2, className).Bind(3, field);
  write.Bind(4, static_cast<std::int64_t>(KindOf(value))).Bind(5, static_cast<std::int64_t>(TypeOf(value)));
  BindValue(write, 6, value);
  return write.Next() == Step::Done;
}

std::optional<std::int64_t> MobileStore::RowsWithoutField(const std::string& className, const std::string& field) {
  Statement select(*db_,
                   "SELECT COALESCE((SELECT rows FROM object_class_rows WHERE class = ?1), 0)"
                   " - COALESCE((SELECT rows FROM object_field_rows WHERE class = ?1 AND name = ?2), 0)");
  select.Bind(1, className).Bind(2, field);
  if (select.Next() != Step::Row) return std::nullopt;
  return select.Int(0);
}

bool MobileStore::FindPart(const Query& query, const std::string& reader, bool ownerOnly, bool withField,
                           std::int64_t limit, std::int64_t skip, std::vector<std::int64_t>& found,
                           std::int64_t* count) {
  const std::string part = PartSql(db_->Kind(), query, ownerOnly, withField, withField ? "o.row" : "r.id");
  const std::string sql = count ? "SELECT COUNT(*) FROM (" + part + ") AS part" : part;
  Statement select(*db_, sql);
  int next = PositionAfterConditions(query);
  select.Bind(1, query.className);
  BindConditions(select, query);
  const int field = next++;
  if (query.order) select.Bind(field, query.order->field);
  if (ownerOnly) select.Bind(next++, reader);
  // No limit is the largest: PostgreSQL takes no negative limit.
  select.Bind(next, limit < 0 ? std::numeric_limits<std::int64_t>::max() : limit).Bind(next + 1, skip);
  if (count) {
    if (select.Next() != Step::Row) return false;
    *count = select.Int(0);
    return true;
  }
  Step step;
  while ((step = select.Next()) == Step::Row) found.push_back(select.Int(0));
  return step == Step::Done;
}

Outcome<std::vector<Row>> MobileStore::Find(const Query& query, const std::string& reader, bool asOperator) {
  using Result = Outcome<std::vector<Row>>;
  if (auto error = CheckQuery(query, asOperator)) return Result::Failure(*error);
  const bool ownerOnly = !asOperator && IsOwnerOnly(query.className);
  if (ownerOnly && reader.empty()) return Result::Success({});
  const std::int64_t limit = query.limit ? *query.limit : -1;
  // The parts' reads see one state of the database, whatever other connections write meanwhile.
  sql::Transaction snapshot(*db_, sql::TransactionKind::Snapshot);
  std::vector<std::int64_t> found;
  if (!query.order) {
    if (!FindPart(query, reader, ownerOnly, false, limit, query.skip, found))
      return Result::Failure(DatabaseError("cannot find the rows"));
  } else {
    // Rows without the field come first going up, last going down: the parts run in that
    // order, the second from where the first ends. A condition on the field leaves no row
    // without it, and the store's counts tell when no row of the class lacks it.
    bool anyWithout = !ConditionsTest(query, query.order->field);
    if (anyWithout) {
      const auto without = RowsWithoutField(query.className, query.order->field);
      if (!without) return Result::Failure(DatabaseError("cannot count the rows"));
      anyWithout = *without > 0;
    }
    const bool descending = query.order->descending;
    std::vector<bool> parts;
    if (anyWithout && !descending) parts.push_back(false);
    parts.push_back(true);
    if (anyWithout && descending) parts.push_back(false);
    std::int64_t skip = query.skip;
    for (size_t i = 0; i < parts.size(); ++i) {
      const std::int64_t wanted = limit < 0 ? -1 : limit - static_cast<std::int64_t>(found.size());
      if (wanted == 0) break;
      const size_t before = found.size();
      if (!FindPart(query, reader, ownerOnly, parts[i], wanted, skip, found))
        return Result::Failure(DatabaseError("cannot find the rows"));
      if (i + 1 == parts.size()) break;
      // The next part skips what this one could not: all of the skip once it gave a row.
      if (found.size() > before || skip == 0) {
        skip = 0;
      } else {
        std::int64_t rows = 0;
        if (!FindPart(query, reader, ownerOnly, parts[i], -1, 0, found, &rows))
          return Result::Failure(DatabaseError("cannot count the rows"));
        skip = std::max<std::int64_t>(0, skip - rows);
      }
    }
  }
  std::vector<Row> rows;
  rows.reserve(found.size());
  Statement select(*db_, "SELECT object_id, owner FROM object_rows WHERE id = ?1");
  Statement fields(*db_, kReadFields);
  for (const std::int64_t key : found) {
    select.Reset();
    select.Bind(1, key);
    if (select.Next() != Step::Row) return Result::Failure(DatabaseError("cannot read the rows"));
    Row row(query.className);
    row.objectId = select.Text(0);
    row.owner = select.Text(1);
    if (!ReadFieldsWith(fields, key, row)) return Result::Failure(DatabaseError("cannot read the rows' fields"));
    Redact(row);
    // Who created another's row is the server's to know: a reader learns only its own.
    if (!asOperator && row.owner != reader) row.owner.clear();
    rows.push_back(std::move(row));
  }
  return Result::Success(std::move(rows));
}

Outcome<std::int64_t> MobileStore::Count(const Query& query, const std::string& reader, bool asOperator) {
  using Result = Outcome<std::int64_t>;
  if (auto error = CheckQuery(query, asOperator)) return Result::Failure(*error);
  const bool ownerOnly = !asOperator && IsOwnerOnly(query.className);
  if (ownerOnly && reader.empty()) return Result::Success(0);
  const std::string ownerPosition = "?" + std::to_string(PositionAfterConditions(query));
  // With conditions the count needs only the fields' index: every field belongs to a row.
  std::string sql;
  if (query.conditions.empty())
    sql = std::string("SELECT COUNT(*) FROM object_rows WHERE class = ?1") +
          (ownerOnly ? " AND owner = " + ownerPosition : std::string());
  else
    sql = "SELECT COUNT(*) FROM object_fields c0" +
          (ownerOnly ? " JOIN object_rows r ON r.id = c0.row AND r.owner = " + ownerPosition : std::string()) +
          ConditionJoins(db_->Kind(), query, 1, "c0.row") + " WHERE " + ConditionTest(db_->Kind(), query, 0, "c0");
  Statement select(*db_, sql);
  select.Bind(1, query.className);
  BindConditions(select, query);
  if (ownerOnly) select.Bind(PositionAfterConditions(query), reader);
  if (select.Next() != Step::Row) return Result::Failure(DatabaseError("cannot count the rows"));
  return Result::Success(select.Int(0));
}

Outcome<Row> MobileStore::Save(const Row& row, const std::string& identity, const std::string& newObjectId,
                               bool asOperator) {
  using Result = Outcome<Row>;
  if (auto error = CheckRow(row, asOperator)) return Result::Failure(*error);
  if (identity.empty() && !asOperator) return Result::Failure(errors::kNoIdentity, "a write needs an identity");
  sql::WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start saving the row"));

  Row saved(row.className);
  std::int64_t key = 0;
  if (row.objectId.empty()) {
    if (!asOperator) {
      const auto owned =
          CountOf("SELECT COUNT(*) FROM object_rows WHERE owner = ?1 AND class <> ?2", {identity, transfer::kClass});
      if (!owned) return Result::Failure(DatabaseError("cannot count the identity's rows"));
      if (*owned >= kMaxRowsPerIdentity)
        return Result::Failure(errors::kQuotaExceeded,
                               "an identity may own " + std::to_string(kMaxRowsPerIdentity) + " rows at most");
    }
    Statement insert(*db_, "INSERT INTO object_rows (class, object_id, owner) VALUES (?1, ?2, ?3) RETURNING id");
    insert.Bind(1, row.className).Bind(2, newObjectId).Bind(3, asOperator ? std::string() : identity);
    if (newObjectId.empty() || insert.Next() != Step::Row)
      return Result::Failure(DatabaseError("cannot insert the row"));
    key = insert.Int(0);
    insert.Reset();
    saved.objectId = newObjectId;
    saved.owner = asOperator ? std::string() : identity;
  } else {
    Statement select(*db_, "SELECT id, owner FROM object_rows WHERE object_id = ?1 AND class = ?2");
    select.Bind(1, row.objectId).Bind(2, row.className);
    const Step found = select.Next();
    if (found == Step::Done)
      return Result::Failure(errors::kObjectNotFound, "no row of " + row.className + " has the id " + row.objectId);
    if (found != Step::Row) return Result::Failure(DatabaseError("cannot look the row up"));
    key = select.Int(0);
    saved.objectId = row.objectId;
    saved.owner = select.Text(1);
    if (!asOperator && saved.owner != identity)
      return Result::Failure(errors::kNotOwner, "the row was created by another identity");
    const auto fieldCount = FieldCountWith(key, row);
    if (!fieldCount) return Result::Failure(DatabaseError("cannot read the row's fields"));
    if (*fieldCount > kMaxFieldsPerRow) return Result::Failure(TooManyFields(*fieldCount));
  }

  for (const auto& [field, value] : row.fields)
    if (!WriteField(key, row.className, field, value))
      return Result::Failure(DatabaseError("cannot write the row's fields"));
  if (!ReadFields(key, saved)) return Result::Failure(DatabaseError("cannot read the row back"));
  if (!transaction.Commit()) return Result::Failure(DatabaseError("cannot save the row"));
  Redact(saved);
  return Result::Success(std::move(saved));
}

Outcome<Done> MobileStore::Delete(const std::string& className, const std::string& objectId,
                                  const std::string& identity, bool asOperator) {
  using Result = Outcome<Done>;
  if (auto error = CheckName(className, "a class name")) return Result::Failure(*error);
  if (auto error = CheckAccess(className, asOperator)) return Result::Failure(*error);
  if (identity.empty() && !asOperator) return Result::Failure(errors::kNoIdentity, "a write needs an identity");
  sql::WriteTransaction transaction(*db_);
  if (!transaction.Began()) return Result::Failure(DatabaseError("cannot start deleting the row"));
  Statement select(*db_, "SELECT id, owner FROM object_rows WHERE object_id = ?1 AND class = ?2");
  select.Bind(1, objectId).Bind(2, className);
  const Step found = select.Next();
  if (found == Step::Done)
    return Result::Failure(errors::kObjectNotFound, "no row of " + className + " has the id " + objectId);
  if (found != Step::Row) return Result::Failure(DatabaseError("cannot look the row up"));
  if (!asOperator && select.Text(1) != identity)
    return Result::Failure(errors::kNotOwner, "the row was created by another identity");
  Statement erase(*db_, "DELETE FROM object_rows WHERE id = ?1");
  erase.Bind(1, select.Int(0));
  if (erase.Next() != Step::Done || !transaction.Commit())
    return Result::Failure(DatabaseError("cannot delete the row"));
  return Result::Success({});
}

}  // namespace service_logic::mobile_backend
