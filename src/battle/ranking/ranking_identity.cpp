/*
 * Hashes a fixed context string followed by the device identity with libsodium's unkeyed generic
 * hash and writes the 32-byte digest as hexadecimal.
 */
#include "battle/ranking/ranking_identity.h"

#include <sodium.h>

#include <array>
#include <cstdio>

std::string RankingUuid(const std::string& deviceIdentity) {
  static constexpr char kContext[] = "lexiquor.battle-ranking.v1";
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, digest.size());
  // sizeof counts the terminating zero too, which separates the context from the identity.
  // Changing the context or this length changes every key, and rows already stored would no longer
  // be found.
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kContext), sizeof kContext);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(deviceIdentity.data()),
                            deviceIdentity.size());
  crypto_generichash_final(&state, digest.data(), digest.size());
  std::string hex(digest.size() * 2, '0');
  for (std::size_t i = 0; i < digest.size(); ++i) std::snprintf(&hex[2 * i], 3, "%02x", digest[i]);
  return hex;
}
