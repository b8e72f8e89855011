/*
 * Translates between a Value and the columns that hold it, and builds the SQL that compares and
 * sorts those columns. The stored type is what lets ReadValue rebuild what BindValue wrote, while
 * the coarser kind puts integers and doubles in one group for comparing.
 */
#include "service_logic/mobile_backend/stored_value.h"

namespace service_logic::mobile_backend {

StoredType TypeOf(const Value& value) {
  if (std::holds_alternative<std::string>(value)) return StoredType::Text;
  if (std::holds_alternative<std::int64_t>(value)) return StoredType::Integer;
  if (std::holds_alternative<double>(value)) return StoredType::Double;
  return StoredType::Bool;
}

Kind KindOf(const Value& value) {
  switch (TypeOf(value)) {
    case StoredType::Text: return Kind::Text;
    case StoredType::Integer:
    case StoredType::Double: return Kind::Number;
    case StoredType::Bool: return Kind::Bool;
  }
  return Kind::Text;
}

void BindValue(sql::Statement& statement, int index, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    statement.Bind(index, *text);
  } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    statement.Bind(index, *integer);
  } else if (const auto* number = std::get_if<double>(&value)) {
    statement.BindDouble(index, *number);
  } else {
    // A bool is bound as 1 or 0, like an integer. Only the type column tells them apart: ReadValue
    // turns a 1 into true for Bool and into the number 1 for Integer.
    statement.Bind(index, std::int64_t{std::get<bool>(value) ? 1 : 0});
  }
}

Value ReadValue(const sql::Statement& statement, int typeColumn, int valueColumn) {
  // A type number outside the enum matches no case and is read as text.
  switch (static_cast<StoredType>(statement.Int(typeColumn))) {
    case StoredType::Integer: return statement.Int(valueColumn);
    case StoredType::Double: return statement.Double(valueColumn);
    case StoredType::Bool: return statement.Int(valueColumn) != 0;
    case StoredType::Text: break;
  }
  return statement.Text(valueColumn);
}

std::string ComparedValue(sql::Dialect dialect, Kind kind, const std::string& alias) {
  if (dialect == sql::Dialect::Sqlite) return alias + ".value";
  // Bools share the number column.
  return alias + (kind == Kind::Text ? ".txt" : ".num");
}

std::string ValueOrder(sql::Dialect dialect, const std::string& alias, bool descending) {
  const std::string direction = descending ? " DESC" : "";
  std::string order = alias + ".kind" + direction;
  if (dialect == sql::Dialect::Sqlite) return order + ", " + alias + ".value" + direction;
  // For alias "f" descending this gives "f.kind DESC, f.num DESC, f.txt DESC".
  return order + ", " + alias + ".num" + direction + ", " + alias + ".txt" + direction;
}

}  // namespace service_logic::mobile_backend
