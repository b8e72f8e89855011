#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace service_logic::rooms {

// A value of a room's or a player's table: nothing (null), a bool, a 32-bit or a 64-bit
// integer, or a text. Integers of the two widths are different types.
using PropertyValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string>;

inline bool IsNull(const PropertyValue& value) { return std::holds_alternative<std::monostate>(value); }

// "null", "bool", "int", "long" or "text".
std::string_view TypeName(const PropertyValue& value);

}  // namespace service_logic::rooms
