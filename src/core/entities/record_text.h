#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a record text on every ','; empty fields count.
std::vector<std::string> SplitRecord(std::string_view text, char separator = ',');
