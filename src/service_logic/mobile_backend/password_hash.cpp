/*
 * Makes and checks password hashes with libsodium, whose salt and costs travel inside the hash
 * text, so checking needs no other stored data.
 */
#include "service_logic/mobile_backend/password_hash.h"

#include <sodium.h>

namespace service_logic::mobile_backend {
namespace {

bool Ready() {
  // Initialised once, on first use; sodium_init returns 1 when already done, hence >= 0.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::optional<std::string> HashPassword(std::string_view password) {
  if (!Ready()) return std::nullopt;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return std::string(hash);
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  // A valid hash leaves room for its closing NUL within STRBYTES.
  if (!Ready() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace service_logic::mobile_backend
