/*
 * Reads fields out of one JSON row with type and range checks, and remembers the first failure.
 * Int, Float and String share one pattern: stop if an error is set, accept an absent key without
 * touching `out`, and write `out` only after the value has passed.
 */
#include "core/master/json_row_reader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// The row is held by reference and must outlive the reader. The place is built once, as in
// "GachaList[3]".
JsonRowReader::JsonRowReader(const nlohmann::json& row, std::string_view list, std::size_t index)
    : _row(row), _where(std::string(list) + "[" + std::to_string(index) + "]") {}

bool JsonRowReader::Fail(const char* key, std::string_view problem) {
  _error = _where + "." + key + ": " + std::string(problem);
  return false;
}

bool JsonRowReader::Int(const char* key, int& out) {
  if (!_error.empty()) return false;
  const auto it = _row.find(key);
  if (it == _row.end()) return true;
  // Unsigned values are tested first because is_number_integer is true for them too. Read as
  // int64, 18446744073709551615 would become -1 and pass the range check.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return Fail(key, "integer out of range");
    }
    out = static_cast<int>(value);
    return true;
  }
  if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return Fail(key, "integer out of range");
    }
    out = static_cast<int>(value);
    return true;
  }
  // A number written with a fraction, even 3.0, is stored as floating point and ends here.
  return Fail(key, "expected an integer");
}

bool JsonRowReader::IntWithin(const char* key, int& out, int min, int max, std::string_view problem) {
  // Starts from the current value, so the default of an absent field is range-checked too.
  int value = out;
  if (!Int(key, value)) return false;
  if (value < min || value > max) return Fail(key, std::string(problem) + " (" + std::to_string(value) + ")");
  out = value;
  return true;
}

bool JsonRowReader::Float(const char* key, float& out) {
  if (!_error.empty()) return false;
  const auto it = _row.find(key);
  if (it == _row.end()) return true;
  if (!it->is_number()) return Fail(key, "expected a number");
  const auto value = it->get<double>();
  // Checked before narrowing, because converting a double beyond float's range is undefined
  // behaviour.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return Fail(key, "number out of range");
  out = static_cast<float>(value);
  return true;
}

bool JsonRowReader::String(const char* key, std::string& out) {
  if (!_error.empty()) return false;
  const auto it = _row.find(key);
  if (it == _row.end()) return true;
  if (!it->is_string()) return Fail(key, "expected a string");
  out = it->get<std::string>();
  return true;
}
