#pragma once

#include "service_logic/backend/sqlite_statement.h"
#include "service_logic/mobile_backend/row.h"

// How the store keeps a field's value in object_fields: its type, and the kind that orders and
// compares it (numbers of either type compare with each other).
namespace service_logic::mobile_backend {

enum class StoredType { Text = 0, Integer = 1, Double = 2, Bool = 3 };
enum class Kind { Bool = 0, Number = 1, Text = 2 };

StoredType TypeOf(const Value& value);
Kind KindOf(const Value& value);
void BindValue(backend::SqliteStatement& statement, int index, const Value& value);
Value ReadValue(const backend::SqliteStatement& statement, int typeColumn, int valueColumn);

}  // namespace service_logic::mobile_backend
