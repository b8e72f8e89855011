#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace service_logic::mobile_backend {

// The password's salted Argon2id hash in libsodium's text form (salt and costs included);
// nothing when the hash could not be made. Slow on purpose: call it on a worker thread.
std::optional<std::string> HashPassword(std::string_view password);
// Whether `password` is the one `hash` was made from; false for a malformed hash.
bool VerifyPassword(const std::string& hash, std::string_view password);

}  // namespace service_logic::mobile_backend
