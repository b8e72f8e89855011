#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Splits a record text on every separator; empty fields count. At most `maxFields` fields are
// taken: the last one ends at the next separator, and the rest of the text is not read.
std::vector<std::string> SplitRecord(std::string_view text, char separator = ',',
                                     std::size_t maxFields = std::numeric_limits<std::size_t>::max());
