#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace load {

struct Options {
  int clients = 1000;  // two to a room
  int seconds = 10;
  // Each client's room writes a second: a player's buzzes, answers and question changes come
  // about once a second in a match.
  double writesPerSecond = 1;
};

struct ParsedOptions {
  std::optional<Options> options;  // none when the flags are wrong or help was asked for
  std::string error;               // empty for help
};

ParsedOptions ParseOptions(const std::vector<std::string_view>& arguments);
std::string Usage();

}  // namespace load
