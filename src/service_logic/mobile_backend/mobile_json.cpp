/*
 * Translates rows, queries and byte strings to JSON and back, each writer paired with a reader
 * that accepts what it produced. Row fields and query conditions share one pair of value
 * converters, so a value keeps its type in both. Bad JSON is reported by throwing, while text that
 * is not base64 gives an empty optional that the caller must check.
 */
#include "service_logic/mobile_backend/mobile_json.h"

#include <sodium.h>

#include <limits>

namespace service_logic::mobile_backend::json_form {
namespace {

using nlohmann::json;

// The visitor builds the json from the alternative held, so an integer 5 and a fractional 5.0 stay
// different kinds for ValueOf to tell apart.
json OfValue(const Value& value) {
  return std::visit([](const auto& v) { return json(v); }, value);
}

Value ValueOf(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>();
  // Must come before the is_number_integer test, which is true for unsigned numbers too:
  // 9223372036854775808, one past the signed maximum, would there turn negative instead of being
  // refused.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      throw json::out_of_range::create(406, "an integer beyond 64 bits", &value);
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) return value.get<double>();
  throw json::type_error::create(302, "a field value is text, a number or a bool", &value);
}

int CountOf(const json& value) {
  // A number with a fraction, or one beyond 64 bits, read as an integer would be cut or undefined.
  if (!value.is_number_integer()) throw json::type_error::create(302, "a count is an integer", &value);
  const auto number = value.get<std::int64_t>();
  // Compared while still 64 bits wide, so 3000000000 is refused rather than wrapped by the cast.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    throw json::out_of_range::create(406, "a count beyond 32 bits", &value);
  return static_cast<int>(number);
}

}  // namespace

json OfRow(const Row& row) {
  json fields = json::object();
  for (const auto& [name, value] : row.fields) fields[name] = OfValue(value);
  return {{"class", row.className}, {"objectId", row.objectId}, {"owner", row.owner}, {"fields", std::move(fields)}};
}

Row RowOf(const json& in) {
  Row row(in.at("class").get<std::string>());
  // The member is required even for a new row, which carries it as an empty string.
  row.objectId = in.at("objectId").get<std::string>();
  // A missing owner reads as "", but one that is not text still throws.
  row.owner = in.value("owner", "");
  for (const auto& [name, value] : in.at("fields").items()) row.Set(name, ValueOf(value));
  return row;
}

json OfQuery(const Query& query) {
  json where = json::array();
  for (const auto& condition : query.conditions)
    where.push_back({{"field", condition.field},
                     {"op", condition.comparison == Query::Comparison::Equal ? "==" : ">"},
                     {"value", OfValue(condition.value)}});
  // The order and limit are written only when set; QueryOf takes their absence as unset, and a
  // null in their place throws there.
  json out = {{"class", query.className}, {"where", std::move(where)}, {"skip", query.skip}};
  if (query.order) out["order"] = {{"field", query.order->field}, {"descending", query.order->descending}};
  if (query.limit) out["limit"] = *query.limit;
  return out;
}

Query QueryOf(const json& in) {
  Query query(in.at("class").get<std::string>());
  for (const auto& condition : in.at("where")) {
    const std::string op = condition.at("op").get<std::string>();
    // Checked first because the choice below would read any other operator as Greater.
    if (op != "==" && op != ">") throw json::other_error::create(501, "a condition is == or >", &condition);
    query.conditions.push_back({condition.at("field").get<std::string>(),
                                op == "==" ? Query::Comparison::Equal : Query::Comparison::Greater,
                                ValueOf(condition.at("value"))});
  }
  if (const auto order = in.find("order"); order != in.end())
    query.order = Query::Order{order->at("field").get<std::string>(), order->at("descending").get<bool>()};
  if (const auto limit = in.find("limit"); limit != in.end()) query.limit = CountOf(*limit);
  query.skip = CountOf(in.at("skip"));
  return query;
}

std::string OfBytes(const Bytes& bytes) {
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
  // The encoded length includes a closing NUL: three bytes need four characters and one more, so
  // the text is five long until trimmed.
  std::string text(sodium_base64_encoded_len(bytes.size(), kVariant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
  text.pop_back();  // the terminating NUL
  return text;
}

std::optional<Bytes> BytesOf(const std::string& text) {
  // Four characters carry three bytes; the extra three make up for the rounded division, so 8
  // characters get room for 9 bytes and decode to 6 at most.
  Bytes bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // With no characters to ignore and no end pointer, a line break or trailing text makes the whole
  // decode fail instead of stopping early.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

}  // namespace service_logic::mobile_backend::json_form
