#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace base::text {

// The whole of `text` as a number from `min` to `max`, into `out`; false, leaving `out` as it
// was, for anything else (a flag's value, say).
template <class Number>
bool ParseBounded(std::string_view text, Number min, Number max, Number& out) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace base::text
