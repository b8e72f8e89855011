/*
 * Gives typed access to a row's fields and the text forms of values. The typed getters go through
 * Get, so a caller sees nullopt both for an absent field and for one stored as an unsuitable type.
 * IntegerOf and BoolOf demand the exact stored type, NumberOf also widens integers, and TextOf
 * accepts whatever TextForm can write.
 */
#include "service_logic/mobile_backend/row.h"

#include "base/text/number_text.h"

namespace service_logic::mobile_backend {
namespace {

constexpr int kDoubleDigits = 15;

// Joins lambdas into one callable for std::visit; an exact parameter match beats a conversion, so
// a bool reaches the bool lambda, not a number one.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

const char* TypeName(const Value& value) {
  return std::visit(Overloaded{[](const std::string&) { return "text"; }, [](std::int64_t) { return "int"; },
                               [](double) { return "double"; }, [](bool) { return "bool"; }},
                    value);
}

std::string TextForm(const Value& value) {
  return std::visit(Overloaded{[](const std::string& text) { return text; },
                               [](std::int64_t number) { return base::text::FormatInt(number); },
                               [](double number) { return base::text::FormatDouble(number, kDoubleDigits); },
                               [](bool flag) { return base::text::FormatBool(flag); }},
                    value);
}

const Value* Row::Get(const std::string& field) const {
  const auto found = fields.find(field);
  // Points into the row's own map, so it must not outlive the row or the field.
  return found == fields.end() ? nullptr : &found->second;
}

std::optional<std::int64_t> Row::IntegerOf(const std::string& field) const {
  const Value* value = Get(field);
  if (!value || !std::holds_alternative<std::int64_t>(*value)) return std::nullopt;
  return std::get<std::int64_t>(*value);
}

std::optional<bool> Row::BoolOf(const std::string& field) const {
  const Value* value = Get(field);
  if (!value || !std::holds_alternative<bool>(*value)) return std::nullopt;
  return std::get<bool>(*value);
}

std::optional<double> Row::NumberOf(const std::string& field) const {
  const Value* value = Get(field);
  if (!value) return std::nullopt;
  // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
  if (const auto* integer = std::get_if<std::int64_t>(value)) return static_cast<double>(*integer);
  if (const auto* number = std::get_if<double>(value)) return *number;
  return std::nullopt;
}

std::optional<std::string> Row::TextOf(const std::string& field) const {
  const Value* value = Get(field);
  if (!value) return std::nullopt;
  return TextForm(*value);
}

}  // namespace service_logic::mobile_backend
