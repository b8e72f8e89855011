#pragma once

#include <string>

// The key of a device's ranking row: a one-way hash of the device identity, so that rows every
// player can read never carry the identity itself. Lower-case hexadecimal, 64 digits.
std::string RankingUuid(const std::string& deviceIdentity);
