#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Reads typed fields of one master-data row; the first bad field is kept as the error.
// Every read returns false once an error is set, so reads chain with &&.
class JsonRowReader {
 public:
  JsonRowReader(const nlohmann::json& row, std::string_view list, std::size_t index);

  bool Int(const char* key, int& out);
  // As Int; a value outside min..max is refused with `problem` and the value.
  bool IntWithin(const char* key, int& out, int min, int max, std::string_view problem);
  bool Float(const char* key, float& out);
  bool String(const char* key, std::string& out);

  const std::string& Error() const { return _error; }

 private:
  bool Fail(const char* key, std::string_view problem);

  const nlohmann::json& _row;
  std::string _where;
  std::string _error;
};
