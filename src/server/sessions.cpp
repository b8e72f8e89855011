/*
 * Turns identities, owner keys and tokens into hex hashes and keeps the table of open sessions.
 * Open hands out a random token but files its entry under the token's hash, and OwnerOf hashes the
 * presented token the same way to find it. The caller supplies the time, so entries expire during
 * these calls and not on a timer.
 */
#include "server/sessions.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
  // sodium_bin2hex also writes a terminating zero, so 32 bytes need 65 characters here; pop_back
  // then leaves 64.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, size);
  out.pop_back();
  return out;
}

// The domain is hashed ahead of the text, so the same text gives unrelated keys for different
// uses. Changing a domain changes every key made with it.
std::string HashHex(std::string_view domain, std::string_view text) {
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, digest.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(domain.data()), domain.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  crypto_generichash_final(&state, digest.data(), digest.size());
  return Hex(digest.data(), digest.size());
}

void EnsureSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

std::string OwnerKeyOf(std::string_view identity) { return HashHex("lexiquor-owner\n", identity); }

std::string RoomUserIdOf(std::string_view owner) { return HashHex("lexiquor-room-user\n", owner).substr(0, 32); }

std::string SessionKeyOf(std::string_view authorization) { return HashHex("lexiquor-link\n", authorization); }

bool IsValidIdentity(std::string_view identity) {
  if (identity.empty() || identity.size() > 100) return false;
  // Space (0x20) is refused too. Where char is signed, bytes from 0x80 up are negative and fail
  // the first test.
  for (const char c : identity)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

std::optional<std::string> Sessions::Open(const std::string& owner, Clock::time_point now) {
  EnsureSodium();
  // Expired entries are swept only when the table is full, so Count may include them until then.
  if (byToken_.size() >= maxSessions_) DropExpired(now);
  if (byToken_.size() >= maxSessions_) return std::nullopt;
  std::array<unsigned char, 32> random{};
  randombytes_buf(random.data(), random.size());
  std::string token = Hex(random.data(), random.size());
  byToken_[HashHex("lexiquor-session\n", token)] = Entry{owner, now};
  return token;
}

std::optional<std::string> Sessions::OwnerOf(std::string_view token, Clock::time_point now) {
  if (token.size() != 64) return std::nullopt;
  const auto found = byToken_.find(HashHex("lexiquor-session\n", token));
  if (found == byToken_.end()) return std::nullopt;
  // An entry idle for exactly the limit is still live, and this use restarts its time.
  if (now - found->second.lastUsed > idle_) {
    byToken_.erase(found);
    return std::nullopt;
  }
  found->second.lastUsed = now;
  return found->second.owner;
}

void Sessions::DropExpired(Clock::time_point now) {
  std::erase_if(byToken_, [&](const auto& entry) { return now - entry.second.lastUsed > idle_; });
}

}  // namespace server
