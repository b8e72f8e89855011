#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The engine's random source: seedable, so tests are repeatable.
namespace Random {
void InitState(std::uint32_t seed);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float Value();
}  // namespace Random

// Random identifiers in the 36-character lower-case 8-4-4-4-12 form. The game draws them
// from the OS's secure random source; tests switch to a seeded source.
namespace Guid {
std::string NewGuid();
void UseSeededSource(std::uint64_t seed);
void UseSecureSource();
bool IsWellFormed(const std::string& text);
// `items` sorted by a fresh GUID drawn for each: a uniformly random order.
std::vector<std::string> ShuffleByNewGuids(std::vector<std::string> items);
}  // namespace Guid

}  // namespace engine
