#pragma once

#include <string>

#include "service_logic/mobile_backend/row.h"
#include "service_logic/sql/database.h"

// How the store keeps a field's value in object_fields: its type, and the kind that orders and
// compares it (numbers of either type compare with each other).
namespace service_logic::mobile_backend {

enum class StoredType { Text = 0, Integer = 1, Double = 2, Bool = 3 };
enum class Kind { Bool = 0, Number = 1, Text = 2 };

StoredType TypeOf(const Value& value);
Kind KindOf(const Value& value);
void BindValue(sql::Statement& statement, int index, const Value& value);
Value ReadValue(const sql::Statement& statement, int typeColumn, int valueColumn);

// The column of object_fields under `alias` that a value of `kind` is compared on: SQLite's
// `value` keeps the type it was bound with; PostgreSQL's is text, with the number or the text
// that compares beside it.
std::string ComparedValue(sql::Dialect dialect, Kind kind, const std::string& alias);
// The ORDER BY terms of a field's values under `alias`, by kind and then by value.
std::string ValueOrder(sql::Dialect dialect, const std::string& alias, bool descending);

}  // namespace service_logic::mobile_backend
