/*
 * Rewrites numbered SQL in one pass, copying quoted stretches unchanged and giving each distinct
 * number a position the first time it is met.
 */
#include "service_logic/sql/placeholders.h"

#include <algorithm>
#include <cctype>

namespace service_logic::sql {

NumberedSql NumberPlaceholders(std::string_view sql) {
  NumberedSql numbered;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote) {
      if (c == quote) quote = 0;  // a doubled quote closes and opens again: the same text
      numbered.text += c;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      numbered.text += c;
      continue;
    }
    // A '?' with no digit after it is ordinary text.
    if (c != '?' || i + 1 == sql.size() || !std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      numbered.text += c;
      continue;
    }
    int number = 0;
    while (i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])))
      number = number * 10 + (sql[++i] - '0');
    // For "?3, ?1, ?3" the sources become {3, 1} and the text "$1, $2, $1": a repeated number
    // reuses its position.
    auto found = std::find(numbered.sources.begin(), numbered.sources.end(), number);
    if (found == numbered.sources.end()) found = numbered.sources.insert(found, number);
    numbered.text += '$' + std::to_string(found - numbered.sources.begin() + 1);
  }
  return numbered;
}

}  // namespace service_logic::sql
