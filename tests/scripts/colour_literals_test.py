#!/usr/bin/env python3
"""Colours are named in the two palettes: no other source under src/ writes one as numbers."""
import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SRC = os.path.join(ROOT, "src")

# The toolkit's palette and the layout kit's, and the rich-text markup's table of named colours
# and #hex codes, which is the format's own.
EXEMPT_FILES = ("/ui/palette.h", "/frame/layout/palette.h", "/ui/rich_text.cpp")
# The text painter's white is the glyph mask that spans are tinted over, and the turned copy's
# probe tint a test pattern that SDL's drawing is compared on: neither is a colour shown.
EXEMPT_LINE = re.compile(r"\bSDL_Color (?:kGlyphMask|kProbeTint)\{")

NUMBER = r"-?(?:\d+\.?\d*|\.\d+)f?"
FRACTION = r"(?:0|1|0?\.\d+f?|1\.0*f?)"
LITERALS = [
    re.compile(r"\bRgb\(\s*" + NUMBER),  # Color::Rgb(255, 250, 238)
    re.compile(r"Color(?:\s+\w+)?\s*\{\s*" + NUMBER),  # ui::Color{0, 0, 0, 0.6f}, SDL_Color k{255, ...}
    re.compile(r"\w*[cC]olou?r\w*\s*=\s*\{\s*" + NUMBER),  # image->color = {1, 0, 0, 1}
    re.compile(r"\bSDL_SetRenderDrawColor\([^,]+,\s*" + NUMBER),
    # Four channels 0..1 with a fraction among them, passed where a colour is taken.
    re.compile(r"\{\s*(?=[^}]*\.)" + r"\s*,\s*".join([FRACTION] * 4) + r"\s*\}"),
]


def literal_in(line):
    if EXEMPT_LINE.search(line):
        return False
    return any(pattern.search(line) for pattern in LITERALS)


def sources():
    for folder, _, names in os.walk(SRC):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                if not path.replace(os.sep, "/").endswith(EXEMPT_FILES):
                    yield path


class ColourLiterals(unittest.TestCase):
    def test_each_way_of_writing_a_colour_is_caught_and_other_numbers_are_not(self):
        caught = [
            "  const ui::Color kRow = ui::Color::Rgb(255, 252, 245);",
            "  back->color = ui::Color::Rgb(30, 40, 70, 0.9f);",
            "const ui::Color kDimColor{0, 0, 0, 0.6f};",
            "  dimmer->AddComponent<ui::Image>()->color = ui::Color{0, 0, 0, 0.6f};",
            "  _judgeText->color = {1, 0, 0, 1};",
            "  Color highlightedColor = Color::Rgb(245, 245, 245);",
            "  static constexpr SDL_Color kBackground{49, 77, 121, 255};",
            "  surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});",
            "  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);",
            "  auto lock = AddLockCover(button.object, {0.2f, 0.2f, 0.2f, 0.55f});",
        ]
        passed = [
            "  cover->color = palette::kGuideCover;",
            "  out.label->color = ui::Color::White();",
            "  ui::Rect area{0, 0, 1, 1};",
            "Rect g_safe{0, 0, 1080, 1920};",
            "  ui::RectOf(bar)->Place({0.5f, 0.15f}, {600, 16});",
            "  SDL_SetRenderDrawColor(target_, tint.r, tint.g, tint.b, tint.a);",
            "constexpr SDL_Color kGlyphMask{255, 255, 255, 255};",
        ]
        for line in caught:
            self.assertTrue(literal_in(line), line)
        for line in passed:
            self.assertFalse(literal_in(line), line)

    def test_no_source_outside_the_palettes_writes_a_colour_as_numbers(self):
        found = []
        for path in sources():
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if literal_in(line):
                        found.append(f"{os.path.relpath(path, ROOT)}:{number}: {line.strip()}")
        if found:
            self.fail("name these colours in the palette:\n" + "\n".join(found))


if __name__ == "__main__":
    unittest.main()
