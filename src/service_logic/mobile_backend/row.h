#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace service_logic::mobile_backend {

// A typed field value: text, 64-bit integer, double or bool. Numbers (integers and doubles)
// compare with each other by value; text, numbers and bools never equal one another.
using Value = std::variant<std::string, std::int64_t, double, bool>;

// "text", "int", "double" or "bool".
const char* TypeName(const Value& value);
// The value's text: an integer in decimal, a double in its general form with '.' as the
// decimal point (1.3 gives "1.3"), a bool as "True" or "False".
std::string TextForm(const Value& value);

// One row of a class of the object store. A row made here has no server id until it is saved;
// the store sets the id and the owner, the identity that created it.
struct Row {
  std::string className;
  std::string objectId;
  std::string owner;
  std::map<std::string, Value> fields;

  Row() = default;
  explicit Row(std::string ofClass) : className(std::move(ofClass)) {}

  void Set(const std::string& field, Value value) { fields.insert_or_assign(field, std::move(value)); }
  // The field's value; null when the row has no such field.
  const Value* Get(const std::string& field) const;
  // The field as stored, when it is stored as that type: an integer, a bool, text.
  std::optional<std::int64_t> IntegerOf(const std::string& field) const;
  std::optional<bool> BoolOf(const std::string& field) const;
  // A number stored as an integer or a double.
  std::optional<double> NumberOf(const std::string& field) const;
  // The field's text form (TextForm) whatever its type.
  std::optional<std::string> TextOf(const std::string& field) const;
};

}  // namespace service_logic::mobile_backend
