#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

// The key the server files a device under: a one-way hash of its identity, so that no
// identity is kept in the clear. 64 lower-case hex digits.
std::string OwnerKeyOf(std::string_view identity);

// The user id the room service shows for an owner: another one-way hash, 32 hex digits.
std::string RoomUserIdOf(std::string_view owner);

// A one-way key of the session an Authorization header names, to file what belongs to it.
std::string SessionKeyOf(std::string_view authorization);

// Whether `identity` may log in: 1 to 100 printable ASCII characters.
bool IsValidIdentity(std::string_view identity);

// The sessions of logged-in devices, in memory: a token (64 random hex digits) names the owner
// key it was opened for, until it has gone unused for the idle time. Only hashes of the tokens
// are kept. One thread at a time.
class Sessions {
 public:
  using Clock = std::chrono::steady_clock;

  Sessions(std::chrono::seconds idle, std::size_t maxSessions) : idle_(idle), maxSessions_(maxSessions) {}

  // A new token for `owner`; none when the table is full of live sessions.
  std::optional<std::string> Open(const std::string& owner, Clock::time_point now);
  // The owner of a live token, which counts as a use of it.
  std::optional<std::string> OwnerOf(std::string_view token, Clock::time_point now);
  std::size_t Count() const { return byToken_.size(); }
  std::chrono::seconds IdleTime() const { return idle_; }

 private:
  struct Entry {
    std::string owner;
    Clock::time_point lastUsed;
  };
  void DropExpired(Clock::time_point now);

  std::chrono::seconds idle_;
  std::size_t maxSessions_;
  std::unordered_map<std::string, Entry> byToken_;  // by the token's hash
};

}  // namespace server
