#pragma once

#include "platform/backend/sqlite_statement.h"
#include "platform/mobile_backend/row.h"

// How the store keeps a field's value in object_fields: its type, and the kind that orders and
// compares it (numbers of either type compare with each other).
namespace platform::mobile_backend {

enum class StoredType { Text = 0, Integer = 1, Double = 2, Bool = 3 };
enum class Kind { Bool = 0, Number = 1, Text = 2 };

StoredType TypeOf(const Value& value);
Kind KindOf(const Value& value);
void BindValue(backend::SqliteStatement& statement, int index, const Value& value);
Value ReadValue(const backend::SqliteStatement& statement, int typeColumn, int valueColumn);

}  // namespace platform::mobile_backend
