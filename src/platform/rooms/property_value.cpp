/*
 * Names a value's type and merges changes into a property table.
 */
#include "platform/rooms/property_value.h"

namespace platform::rooms {

std::string_view TypeName(const PropertyValue& value) {
  // The order must match the value's alternatives, since index() picks the name.
  constexpr std::string_view kNames[] = {"null", "bool", "int", "long", "text"};
  return kNames[value.index()];
}

void Merge(PropertyTable& table, const PropertyTable& changes) {
  for (const auto& [key, value] : changes) {
    if (IsNull(value))
      table.erase(key);
    else
      table[key] = value;
  }
}

}  // namespace platform::rooms
