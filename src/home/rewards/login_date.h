#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/time/date_time.h"

// The short date of the last login-bonus day as the player record stores it: "yyyy/MM/dd",
// the same on every device.
namespace login_date {

std::string ToShortDate(base::DateTime date);
// Midnight of the stored date, of kind Local. Surrounding blanks and one-digit months and days
// are read; anything else, or a day that does not exist, gives nullopt.
std::optional<base::DateTime> ParseShortDate(std::string_view text);

}  // namespace login_date
