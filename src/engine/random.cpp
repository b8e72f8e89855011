/*
 * Supplies game random numbers and GUIDs from two separate sources. The numbers come from one
 * shared, seedable generator, so each draw shifts what later calls get. GUID bytes come from the
 * operating system unless a seeded source has been set, and they never advance the number
 * generator.
 */
#include "engine/random.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <utility>

#include "base/reset/global_reset.h"
#include "base/text/guid_text.h"

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(12345u);
  return generator;
}

std::optional<std::mt19937_64>& SeededGuidSource() {
  static std::optional<std::mt19937_64> source;
  return source;
}

// Uniform in [0, bound) without modulo bias.
std::uint32_t Below(std::uint32_t bound) {
  // The bound must not be 0. For bound 10 the limit is 4294967290: the six draws from there up are
  // redrawn, which leaves 429496729 draws for each remainder.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  std::uint32_t x;
  do {
    x = Generator()();
  } while (x >= limit);
  return x % bound;
}

std::array<std::uint8_t, 16> GuidBytes() {
  std::array<std::uint8_t, 16> bytes{};
  if (auto& seeded = SeededGuidSource()) {
    for (auto& b : bytes) b = static_cast<std::uint8_t>((*seeded)() & 0xff);
    return bytes;
  }
  size_t filled = 0;
  while (filled < bytes.size()) {
    // The call may return fewer bytes than asked or be interrupted, so the loop continues from
    // what is already filled.
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) filled += static_cast<size_t>(got);
  }
  return bytes;
}

}  // namespace

namespace Random {

void InitState(std::uint32_t seed) { Generator().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened because the span can exceed int: from -2000000000 to 2000000000 it is 4000000000,
  // which still fits 32 unsigned bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

// The largest draw divides to exactly 1, which is why the float Range can return its maximum.
float Value() { return static_cast<float>(Generator()() / static_cast<double>(UINT32_MAX)); }

}  // namespace Random

namespace Guid {

std::string NewGuid() { return base::text::GuidText(GuidBytes()); }

void UseSeededSource(std::uint64_t seed) { SeededGuidSource().emplace(seed); }

void UseSecureSource() { SeededGuidSource().reset(); }

bool IsWellFormed(const std::string& text) {
  // Checks only length, dash positions and lower-case hex digits; upper-case text is refused.
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

}  // namespace Guid

}  // namespace engine

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 // Must match the seed in Generator, so that a reset gives the
                                 // same sequence as a fresh start.
                                 engine::Random::InitState(12345u);
                                 engine::Guid::UseSecureSource();
                               }};
}  // namespace

std::vector<std::string> engine::Guid::ShuffleByNewGuids(std::vector<std::string> items) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(items.size());
  for (auto& item : items) keyed.emplace_back(NewGuid(), std::move(item));
  // Pairs compare by GUID first; the item text matters only if two GUIDs are equal. Duplicate
  // items are kept, each with its own key.
  std::sort(keyed.begin(), keyed.end());
  items.clear();
  for (auto& entry : keyed) items.push_back(std::move(entry.second));
  return items;
}
