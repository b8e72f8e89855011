#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "service_logic/mobile_backend/mobile_store_types.h"
#include "service_logic/mobile_backend/query.h"

// The mobile back-end's requests and answers as JSON, the form they travel in to the server.
// Field values keep their type: text, an integer, a number with a fraction, or a bool. The
// readers throw nlohmann::json::exception on a member of the wrong type or missing.
namespace service_logic::mobile_backend::json_form {

nlohmann::json OfRow(const Row& row);
// The row's class, server id, owner (when given) and fields. A store takes a writer's owner
// from who asks, never from the row.
Row RowOf(const nlohmann::json& json);
nlohmann::json OfQuery(const Query& query);
Query QueryOf(const nlohmann::json& json);

// Bytes as base64 text.
std::string OfBytes(const Bytes& bytes);
// Nothing when the text is not base64.
std::optional<Bytes> BytesOf(const std::string& text);

}  // namespace service_logic::mobile_backend::json_form
