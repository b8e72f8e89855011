/*
 * Copies the variable's text, so the result stays valid when the environment changes later.
 */
#include "base/environment/environment.h"

#include <cstdlib>

namespace base::environment {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace base::environment
