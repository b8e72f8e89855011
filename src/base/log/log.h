#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base::log {

enum class Level { Info, Warning, Error };

struct Entry {
  Level level;
  std::string text;
};

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Every line logged since the last Clear(), oldest first.
const std::vector<Entry>& Entries();
void Clear();
// True when some entry at `level` contains `fragment`.
bool Contains(std::string_view fragment, Level level);
bool Contains(std::string_view fragment);

// The game writes each line to standard error as well; tests keep them in memory only.
void SetEchoToStderr(bool echo);

}  // namespace base::log
