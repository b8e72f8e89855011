/*
 * Names a value's type by its variant index, so kNames must follow PropertyValue's order.
 */
#include "service_logic/rooms/property_value.h"

namespace service_logic::rooms {

std::string_view TypeName(const PropertyValue& value) {
  constexpr std::string_view kNames[] = {"null", "bool", "int", "long", "text"};
  return kNames[value.index()];
}

}  // namespace service_logic::rooms
