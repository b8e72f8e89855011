#include "service_logic/rooms/property_value.h"

namespace service_logic::rooms {

std::string_view TypeName(const PropertyValue& value) {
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

}  // namespace service_logic::rooms
