#pragma once

#include <string_view>

namespace service_logic::mobile_backend {

// Whether `password` is among the commonest passwords of six characters or more (letters
// compared without case), which a guesser tries before any other.
bool IsCommonPassword(std::string_view password);

}  // namespace service_logic::mobile_backend
