#pragma once

#include <optional>
#include <string>

namespace base::environment {

// The value of the environment variable `name`; nothing when it is unset or empty.
std::optional<std::string> Variable(const char* name);

}  // namespace base::environment
