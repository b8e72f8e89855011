/*
 * Covers the text helpers: colour tags, stamp line breaks, item type names and dates. The
 * conversions are direct calls checked against tables of input and expected output, with no frame
 * stepped. One check depends on the running clock and therefore allows a small tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/time/time_util.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "support/engine_fixture.h"

using PelbinText = EngineFixture;

TEST_F(PelbinText, SetColorWrapsTheTextInALowerCaseColourTag) {
  const struct {
    RichTextColor color;
    const char* source;
    const char* expected;
  } cases[] = {
      {RichTextColor::Red, "正解", "<color=red>正解</color>"},
      {RichTextColor::DarkBlue, "x", "<color=darkblue>x</color>"},
      {RichTextColor::Tea, "x", "<color=tea>x</color>"},
      {RichTextColor::Lightblue, "x", "<color=lightblue>x</color>"},
      {RichTextColor::Aqua, "", "<color=aqua></color>"},
      {RichTextColor::Yellow, "<b>+1</b>", "<color=yellow><b>+1</b></color>"},
  };
  // The source goes in unescaped, so tags inside it survive, and an empty text still gets its pair
  // of tags.
  for (const auto& c : cases) EXPECT_EQ(PelbinExtensions::SetColor(c.source, c.color), c.expected);
}

TEST_F(PelbinText, ColourShortcutsUseTheirMember) {
  const struct {
    std::string (*shortcut)(const std::string&);
    const char* name;
  } cases[] = {{PelbinExtensions::Blue, "blue"},   {PelbinExtensions::Yellow, "yellow"},
               {PelbinExtensions::Red, "red"},     {PelbinExtensions::Orange, "orange"},
               {PelbinExtensions::Green, "green"}, {PelbinExtensions::Cyan, "cyan"},
               {PelbinExtensions::White, "white"}};
  for (const auto& c : cases) EXPECT_EQ(c.shortcut("t"), std::string("<color=") + c.name + ">t</color>");
}

TEST_F(PelbinText, ToStampCutsLongTextsAndBreaksAfterTheFourthAndSeventhCharacter) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"A", "A"},
      {"AB", "AB"},
      {"ABC", "ABC"},
      {"ABCD", "ABCD\n"},
      {"ABCDEFG", "ABCD\nEFG\n"},
      {"ABCDEFGH", "ABCD\nEFG\nH"},
      {"ABCDEFGHI", "ABCD\nEFG\n"},
      {"ABCDEFGHIJ", "ABCD\nEFG\n"},
      {"合格おめでとう", "合格おめ\nでとう\n"},
      {"英単語", "英単語"},
  };
  // Lengths count characters, not bytes: 合格おめでとう has seven characters in 21 UTF-8 bytes and breaks
  // after the fourth and the seventh. Eight characters keep the eighth on a third line, while nine
  // or more are cut back to seven, so ABCDEFGHI loses both H and I.
  for (const auto& c : cases) EXPECT_EQ(PelbinExtensions::ToStamp(c.source), c.expected) << c.source;
}

TEST_F(PelbinText, ConvertToItemTypeTakesExactMemberNamesOnly) {
  const struct {
    const char* text;
    ItemType expected;
  } cases[] = {{"Item", ItemType::Item},       {"Coin", ItemType::Coin},      {"Stamina", ItemType::Stamina},
               {"Diamond", ItemType::Diamond}, {"coin", ItemType::Unknown},   {"Coin ", ItemType::Unknown},
               {"", ItemType::Unknown},        {"Unknown", ItemType::Unknown}};
  // Case and trailing blanks matter. The text "Unknown" gives the same result as a text that
  // matches nothing, so a caller cannot tell the two apart.
  for (const auto& c : cases) EXPECT_EQ(PelbinExtensions::ConvertToItemType(c.text), c.expected) << c.text;
}

TEST_F(PelbinText, DatesAsShortTextAndFromLocalSeconds) {
  EXPECT_EQ(PelbinExtensions::YY_MM_DD(base::DateTime(2024, 3, 5, 23, 59)), "24 03/05");
  EXPECT_EQ(PelbinExtensions::YY_MM_DD(base::DateTime(2009, 12, 31)), "09 12/31");
  // The year keeps two digits, so 2100 prints as 00 and the century is lost.
  EXPECT_EQ(PelbinExtensions::YY_MM_DD(base::DateTime(2100, 1, 1)), "00 01/01");

  // 86400 seconds are one day after 1 January 1970, and the remaining 0.5 becomes 500
  // milliseconds.
  EXPECT_EQ(PelbinExtensions::ToDate(86400.5), base::DateTime(1970, 1, 2, 0, 0, 0, 500));
  // Zero does not give the start of 1970 but the current time. The clock is read twice, hence the
  // tolerance of under a millisecond.
  const auto now = PelbinExtensions::ToDate(0);
  EXPECT_LT(std::llabs(now.TicksSince(base::DateTime::Now())), base::DateTime::kTicksPerMillisecond);
}
