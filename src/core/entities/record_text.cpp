/*
 * Cuts a text into fields, keeping empty ones: "a,,b" gives "a", "" and "b", and an empty text
 * gives one empty field.
 */
#include "core/entities/record_text.h"

std::vector<std::string> SplitRecord(std::string_view text, char separator, std::size_t maxFields) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() < maxFields) {
    const size_t end = text.find(separator, start);
    fields.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}
