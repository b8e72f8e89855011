/*
 * Checks, with tables of valid and malformed UTF-8, how text is split into characters and how one
 * character is decoded to its code point.
 */
#include "base/text/characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using base::text::CodePointOf;
using base::text::SplitCharacters;

TEST(SplitCharacters, GivesEachUtf8CharacterAndEachMalformedByteAlone) {
  // In "a\xe3\x81" the third byte of the character is missing, so \xe3 and \x81 come out singly.
  // The pieces of each case join up to the input again, so no byte is lost. One literal is split
  // after \xe3 because the escape would otherwise take the letter a as a further hex digit.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> characters;
  } cases[] = {
      {"empty", "", {}},
      {"one to four bytes",
       "a\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80",
       {"a", "\xc3\xa9", "\xe3\x81\x82", "\xf0\x9f\x98\x80"}},
      {"cut off at the end", "a\xe3\x81", {"a", "\xe3", "\x81"}},
      {"continuation byte first", "\x80z", {"\x80", "z"}},
      {"lead byte without its continuation",
       "\xe3"
       "a\x81\x82",
       {"\xe3", "a", "\x81", "\x82"}},
      {"byte that starts nothing", "\xff\xfe", {"\xff", "\xfe"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCharacters(c.text), c.characters) << c.name;
}

TEST(CodePointOf, DecodesOneToFourBytesAndMarksMalformedOnes) {
  // 0xFFFD, the Unicode replacement character, stands for a malformed byte and for an empty
  // string. E3 81 82 carries the bits 3, 1 and 2, giving 0x3000 + 0x40 + 0x02 = 0x3042.
  const struct {
    std::string character;
    char32_t point;
  } cases[] = {
      {"a", U'a'},      {"\xc3\xa9", 0xE9}, {"\xe3\x81\x82", 0x3042}, {"\xf0\x9f\x98\x80", 0x1F600}, {"\xff", 0xFFFD},
      {"\x81", 0xFFFD}, {"", 0xFFFD},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePointOf(c.character), c.point) << c.character;
}
