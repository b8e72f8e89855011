/*
 * Words the draw log and the rate list. Rates computes each row's share, and FormatRate writes it
 * without using the locale or printf.
 */
#include "home/gacha/gacha_texts.h"

#include <cmath>

#include "base/text/number_text.h"

namespace gacha_texts {

std::string DrawLog(int count, const std::vector<GachaDetailEntity>& results) {
  std::string log = "ガチャ" + base::text::FormatInt(count) + "回の抽選結果\n";
  for (const auto& result : results) log += "Type:" + result.Type + " Name:" + result.Name + "\n";
  return log;
}

std::string Rates(const GachaEntity& gacha, const std::vector<GachaDetailEntity>& rows) {
  // The rows' own sum is the base, so `Lot` values need not add up to 100: 1 and 3 give 25.00% and
  // 75.00%.
  float sum = 0;
  for (const auto& row : rows) sum += static_cast<float>(row.Lot);
  std::string text = gacha.Name + "\n\n";
  for (const auto& row : rows) {
    const float percent = sum > 0 ? static_cast<float>(row.Lot) / sum * 100.0f : 0.0f;
    text += row.Name + "\u3000" + FormatRate(percent) + "%\n";
  }
  return text;
}

std::string FormatRate(float percent) {
  // A float times 100 is exact in a double, so the rounding sees the exact value.
  const long long hundredths = std::llround(static_cast<double>(percent) * 100.0);
  // The sign is taken from `hundredths`, since `whole` would lose it: -0.5 gives -50, then 0 and
  // 50, written "-0.50". A fraction below 10 needs its zero: 0.05 gives 5, written "0.05".
  const long long whole = std::llabs(hundredths) / 100;
  const long long fraction = std::llabs(hundredths) % 100;
  return std::string(hundredths < 0 ? "-" : "") + base::text::FormatInt(whole) + "." + (fraction < 10 ? "0" : "") +
         base::text::FormatInt(fraction);
}

}  // namespace gacha_texts
