/*
 * Builds both texts from the time's own fields without the locale; only minutes and seconds are
 * padded to two digits.
 */
#include "battle_net/long_date_text.h"

#include <cstdio>

std::string LongDateText(const base::DateTime& time) {
  return std::to_string(time.Year()) + "年" + std::to_string(time.Month()) + "月" + std::to_string(time.Day()) + "日";
}

std::string LongTimeText(const base::DateTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", time.Hour(), time.Minute(), time.Second());
  return text;
}
