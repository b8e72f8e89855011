#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace service_logic::sql {

// SQL written with ?N placeholders in PostgreSQL's form: the placeholders become $1, $2... in
// the order their numbers first appear (so a number the text skips needs no value), and
// `sources[k]` is the ?N number that $(k + 1) stands for. Quoted texts and names are left alone.
struct NumberedSql {
  std::string text;
  std::vector<int> sources;
};
NumberedSql NumberPlaceholders(std::string_view sql);

}  // namespace service_logic::sql
