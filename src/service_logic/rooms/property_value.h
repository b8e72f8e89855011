#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace service_logic::rooms {

// A value of a room's or a player's table: nothing (null), a bool, a 32-bit or a 64-bit
// integer, or a text. Integers of the two widths are different types.
using PropertyValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string>;

// Keys to values. A table the service holds never stores null: writing null removes the key.
using PropertyTable = std::map<std::string, PropertyValue>;

inline bool IsNull(const PropertyValue& value) { return std::holds_alternative<std::monostate>(value); }

// "null", "bool", "int", "long" or "text".
std::string_view TypeName(const PropertyValue& value);

// The value under `key` when it is there and of type T; nullopt when it is missing, null or of
// another type.
template <class T>
std::optional<T> TryGet(const PropertyTable& table, const std::string& key) {
  auto found = table.find(key);
  if (found == table.end()) return std::nullopt;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return std::nullopt;
}

// Writes each entry of `changes` into `table`, one key at a time; a null removes its key.
void Merge(PropertyTable& table, const PropertyTable& changes);

}  // namespace service_logic::rooms
