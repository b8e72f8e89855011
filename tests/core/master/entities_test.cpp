/*
 * Checks the small rules that the master data records carry themselves: conversion of bot settings
 * to whole numbers, gacha cost selection, the special copy made for a draw and the presets of a
 * new item. Each test fills a record by hand, so no master file is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/entities/bot_entity.h"
#include "core/entities/gacha_detail_entity.h"
#include "core/entities/gacha_entity.h"
#include "core/entities/item_entitiy.h"

namespace {

struct BotCase {
  float value;
  int thinkFrames;
  int rate;
};

TEST(EntitiesBot, ConversionsTruncateTowardZero) {
  // The fraction goes before the think time is multiplied by 60: 2.7 becomes 2 and then 120, not
  // 162.
  const BotCase cases[] = {
      {2.7f, 120, 2}, {0.5f, 0, 0}, {33.9f, 33 * 60, 33}, {3.0f, 180, 3}, {-1.5f, -60, -1},
  };
  for (const auto& c : cases) {
    BotEntity bot;
    bot.ThinkTime = c.value;
    bot.AnswerRate = c.value;
    bot.CorrectAnswerRate = c.value;
    EXPECT_EQ(bot.GetThinkTime(), c.thinkFrames) << c.value;
    EXPECT_EQ(bot.GetAnswerRate(), c.rate) << c.value;
    EXPECT_EQ(bot.GetCorrectAnswerRate(), c.rate) << c.value;
  }
}

TEST(EntitiesBot, ValuesBeyondIntStayDefined) {
  BotEntity bot;
  bot.ThinkTime = 1e30f;
  bot.AnswerRate = std::numeric_limits<float>::quiet_NaN();
  bot.CorrectAnswerRate = -1e30f;
  // The seconds are capped before the multiplication, so the result is a multiple of 60:
  // 2147483647 / 60 is 35791394, which gives 2147483640.
  EXPECT_EQ(bot.GetThinkTime(), std::numeric_limits<int>::max() / 60 * 60);
  EXPECT_EQ(bot.GetAnswerRate(), 0);
  // The lower limit mirrors the upper one, so it is one above the smallest int.
  EXPECT_EQ(bot.GetCorrectAnswerRate(), -std::numeric_limits<int>::max());
}

TEST(EntitiesGacha, CostTypeIsDiamondOnlyForExactText) {
  const std::pair<const char*, GachaCostType> cases[] = {
      {"Diamond", GachaCostType::Diamond},
      {"Coin", GachaCostType::Coin},
      {"diamond", GachaCostType::Coin},
      {"", GachaCostType::Coin},
  };
  for (const auto& [text, expected] : cases) {
    GachaEntity gacha;
    gacha.CostType = text;
    EXPECT_EQ(gacha.GachaCostType(), expected) << '"' << text << '"';
  }
}

TEST(EntitiesGacha, CostByAmount) {
  GachaEntity gacha;
  gacha.CostSingle = 5;
  gacha.CostMulti = 45;
  EXPECT_EQ(gacha.GetCost(GachaAmountType::Single), 5);
  EXPECT_EQ(gacha.GetCost(GachaAmountType::Multi), 45);
  // Eleven costs a fixed 100, whatever the two cost fields hold.
  EXPECT_EQ(gacha.GetCost(GachaAmountType::Eleven), 100);
}

TEST(EntitiesGachaDetail, DrawCopyTakesItemIdAsIdAndLeavesOtherTextsEmpty) {
  GachaDetailEntity row;
  row.Id = 1;
  row.Type = "Coin";
  row.Name = "カンニングペーパー";
  row.ImageName = "item_paper";
  row.Description = "説明";
  row.SellPrice = 3;
  row.Program = "p";
  row.Lot = 7;
  row.ItemId = 42;

  // The tag argument selects this constructor over the ordinary copy. The Id changes from 1, the
  // row's own, to 42, the item's, and the picture, description and program texts are not carried
  // over.
  const GachaDetailEntity copy(GachaDetailEntity::DrawCopy, row);
  EXPECT_EQ(copy.Id, 42);
  EXPECT_EQ(copy.ItemId, 42);
  EXPECT_EQ(copy.Type, "Coin");
  EXPECT_EQ(copy.Name, "カンニングペーパー");
  EXPECT_EQ(copy.SellPrice, 3);
  EXPECT_EQ(copy.Lot, 7);
  EXPECT_EQ(copy.ImageName, "");
  EXPECT_EQ(copy.Description, "");
  EXPECT_EQ(copy.Program, "");

  const GachaDetailEntity plain = row;  // an ordinary copy keeps every field
  EXPECT_EQ(plain.Id, 1);
  EXPECT_EQ(plain.ImageName, "item_paper");
}

TEST(EntitiesItem, ConstructorPresetsTypeAndPictures) {
  const ItemEntitiy item;
  EXPECT_EQ(item.Type, "Item");
  EXPECT_EQ(item.IconName, "item1");
  EXPECT_EQ(item.ImageName, "item1");
}

}  // namespace
