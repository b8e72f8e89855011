#include "desktop/text_layout.h"

#include <gmock/gmock.h>

namespace {

// Every character 10 wide (ASCII) or 20 wide (anything else).
int FixedWidth(std::string_view s) {
  int width = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    width += length == 1 ? 10 : 20;
    i += length;
  }
  return width;
}

std::vector<std::string> Lines(const std::string& text, int maxWidth) {
  std::vector<std::string> out;
  for (const auto& line : desktop::BreakLines(text, maxWidth, FixedWidth)) {
    out.push_back(text.substr(line.begin, line.end - line.begin));
    EXPECT_EQ(line.width, FixedWidth(out.back()));
  }
  return out;
}

}  // namespace

using ::testing::ElementsAre;

TEST(DesktopTextLayout, BreaksWordsAtSpacesAndJapaneseBetweenCharacters) {
  struct Case {
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"I eat an apple every morning.", 100, {"I eat an", "apple", "every", "morning."}},
      {"I eat an apple", 0, {"I eat an apple"}},
      {"りんごを食べる", 80, {"りんごを", "食べる"}},
      // No line starts with a closing mark or a small kana, and none ends on an opening bracket.
      {"あいう。えお", 60, {"あ", "いう。", "えお"}},
      {"ちょっとね", 60, {"ちょっ", "とね"}},
      {"あ「いう」", 60, {"あ", "「い", "う」"}},
      // Where the rules leave nothing that fits, the line breaks anyway.
      {"ちょっと", 40, {"ちょ", "っと"}},
      // A word wider than the line breaks between its letters.
      {"extraordinary word", 50, {"extra", "ordin", "ary", "word"}},
      // Explicit line ends are kept, empty lines included.
      {"one\n\ntwo\r\nthree", 0, {"one", "", "two", "three"}},
      {"テスト test", 80, {"テスト", "test"}},
      {"", 100, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text, c.maxWidth), c.lines);
  }
}

TEST(DesktopTextLayout, LinesNeverCrossTheWidthUnlessOneCharacterIsWiderThanIt) {
  const std::string text = "これは長い日本語の文章です。English words mixed in, too.";
  for (int width : {20, 35, 50, 130, 400}) {
    for (const auto& line : desktop::BreakLines(text, width, FixedWidth)) {
      SCOPED_TRACE(width);
      EXPECT_TRUE(line.width <= width || FixedWidth(text.substr(line.begin, line.end - line.begin)) <= 20);
      EXPECT_LT(line.begin, line.end);
    }
  }
  EXPECT_THAT(Lines("あい", 5), ElementsAre("あ", "い"));
}

TEST(DesktopTextLayout, JapaneseBreaksBetweenPhrasesWhereTheLineStaysFullEnough) {
  struct Case {
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Character by character these would end "元に戻すこ", "入力してく", "知りませ", "対戦の妨".
      {"削除したユーザーデータは元に戻すことができません",
       340,
       {"削除したユーザーデータは元に戻す", "ことができません"}},
      {"パスワードは6文字以上で入力してください", 360, {"パスワードは6文字以上で入力して", "ください"}},
      {"パスワードは6文字以上で入力してください", 200, {"パスワードは6文字", "以上で入力して", "ください"}},
      {"彼は結婚式でどう振る舞うべきか知りません。", 360, {"彼は結婚式でどう振る舞うべきか", "知りません。"}},
      {"・他の利用者を不快にさせる名前の登録、対戦の妨害",
       360,
       {"・他の利用者を不快にさせる名前の", "登録、対戦の妨害"}},
      // A phrase boundary too early in the line gives way to a character break, but not to one
      // that leaves a single letter of a word alone.
      {"彼は結婚式でどう振る舞うべきか知りません。", 240, {"彼は結婚式でどう", "振る舞うべきか", "知りません。"}},
      // A count stays with what it counts.
      {"カンニングペーパー×3", 200, {"カンニングペー", "パー×3"}},
      // Bytes that are not UTF-8 still come out, one character each.
      {"\xff\xfe\xe3", 10, {"\xff", "\xfe", "\xe3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text, c.maxWidth), c.lines);
  }
}
