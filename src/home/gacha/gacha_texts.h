#pragma once

#include <string>
#include <vector>

#include "core/entities/gacha_detail_entity.h"
#include "core/entities/gacha_entity.h"

// The two messages of the gacha viewer.
namespace gacha_texts {

// "ガチャ<count>回の抽選結果\n", then "Type:<Type> Name:<Name>\n" per result in draw order.
std::string DrawLog(int count, const std::vector<GachaDetailEntity>& results);
// The gacha's name and a blank line, then "<Name>　<rate>%\n" per row, each row's share of the
// rows' `Lot` sum; every share is 0.00 when the sum is 0.
std::string Rates(const GachaEntity& gacha, const std::vector<GachaDetailEntity>& rows);
// A finite percentage with two decimals, halves rounded away from zero: 12.125 gives "12.13".
std::string FormatRate(float percent);

}  // namespace gacha_texts
