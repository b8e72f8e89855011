/*
 * Checks where Japanese text breaks into lines in the deletion warning and the terms of use. The
 * test opens each popup through the real buttons, then works out its lines with the style, font
 * widths and line breaker from the desktop text code. Those lines are checked for marks that may
 * not start or end a line and for given words that a break would split.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "desktop/font.h"
#include "desktop/text_layout.h"
#include "desktop/text_painter.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "support/desktop_fixture.h"
#include "support/home_fixture.h"

namespace {

using ui::driver::Press;

class LineBreakRender : public RenderedGame<HomeFixture> {
 protected:
  // The lines the text at `path` is drawn in, as the renderer breaks them.
  static std::vector<std::string> DrawnLines(const std::string& path) {
    auto object = ui::driver::Find(path);
    EXPECT_TRUE(object.Alive()) << path;
    if (!object) return {};
    const auto text = object->GetComponent<ui::Text>();
    const auto style = desktop::StyleOf(*text, ui::RectOf(object)->CanvasBounds().width);
    // The breaker returns offsets into the string it is given, so tags are stripped first and the
    // lines are cut from that same plain text.
    const std::string plain = style.richText ? ui::StripRichText(style.text) : style.text;
    auto fonts = desktop::FontSet::Shared();
    std::vector<std::string> lines;
    for (const auto& line : desktop::BreakLines(plain, style.wrapWidth,
                                                [&](std::string_view s) { return fonts->Width(s, style.fontSize); }))
      lines.push_back(plain.substr(line.begin, line.end - line.begin));
    return lines;
  }

  // No line starts with a mark that closes or a small kana, none ends on an opening bracket,
  // and no line ends inside any of `words`.
  static void ExpectWholeLines(const std::vector<std::string>& lines, const std::vector<std::string>& words) {
    static const std::vector<std::string> kNoStart = {"、", "。", "」", "）", "ー", "ぁ", "ぃ", "ぅ", "ぇ",
                                                      "ぉ", "っ", "ゃ", "ゅ", "ょ", "ッ", "ャ", "ュ", "ョ"};
    // DrawnLines returns no lines when the object is missing, and the loop below would then pass
    // unseen.
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      SCOPED_TRACE(line);
      for (const auto& mark : kNoStart) EXPECT_FALSE(line.starts_with(mark));
      EXPECT_FALSE(line.ends_with("「") || line.ends_with("（"));
      // The last line has no following line that could hold the rest of a word.
      if (i + 1 == lines.size()) continue;
      // Tries the cuts at each byte offset inside the word. For "できません", a line ending in "でき"
      // before one starting with "ません" matches at cut 6, as each kana takes three bytes.
      for (const auto& word : words)
        for (size_t cut = 1; cut < word.size(); ++cut)
          if (line.ends_with(word.substr(0, cut)) && lines[i + 1].starts_with(word.substr(cut)))
            ADD_FAILURE() << "\"" << word << "\" is split after \"" << word.substr(0, cut) << "\"";
    }
  }
};

TEST_F(LineBreakRender, TheDeletionWarningAndTheTermsBreakBetweenWords) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_TRUE(Press("Canvas/OptionButton"));
  ASSERT_TRUE(PressWhenShown("PopupOption/Panel/DeleteButton"));
  ASSERT_TRUE(PressWhenShown("PopupMessage/Panel/Ok"));
  engine::Engine::StepFrames(2);
  // The warning is read from this popup, so it has to be showing after its Ok button was pressed.
  ASSERT_TRUE(ui::driver::IsShown("PopupMessage"));
  Draw("line_break_delete");
  const auto warning = DrawnLines("PopupMessage/Panel/Message");
  // Three lines mean at least two breaks; a text on one line would give the word check nothing to
  // find.
  EXPECT_GE(warning.size(), 3u) << "the first line is too long for one";
  ExpectWholeLines(warning, {"戻す", "ことが", "できません"});
  // Closes the message so that the options popup can take the next press.
  ASSERT_TRUE(Press("PopupMessage/Panel/Close"));
  engine::Engine::StepFrames(2);

  ASSERT_TRUE(PressWhenShown("PopupOption/Panel/KiyakuButton"));
  engine::Engine::StepFrames(2);
  Draw("line_break_terms");
  ExpectWholeLines(DrawnLines("PopupKiyaku/Panel/Scroll/Content/Body"),
                   {"妨害", "登録", "利用者", "ません。", "ください", "できません"});
}

}  // namespace
