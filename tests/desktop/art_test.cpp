/*
 * Checks the shipped pictures against the master data, from both their pictogram descriptions and
 * their pixels. The names come from the question and exam lists; a description must consist of one
 * to three pictographs, and the PNG must hold more than one ink on one ground. PictogramCount
 * judges the text and ShareOffTwoTones the image, so a printed word is caught in either. A last
 * test checks that the textures resolve through the catalogue and stay small.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "base/text/characters.h"
#include "desktop/sdl_handles.h"
#include "engine/assets/catalog.h"

namespace {

// Returns an empty set when the file is missing or malformed, which is why callers assert a
// minimum size before looping. A row without an ImagePath adds an empty name.
std::set<std::string> PicturesOfTheMasterData() {
  std::ifstream in(assets::AssetsRoot() / "master" / "game_master.json");
  // The last argument turns exceptions off, so a parse error comes back as a discarded value.
  const auto master = nlohmann::json::parse(in, nullptr, false);
  std::set<std::string> names;
  if (master.is_discarded()) return names;
  for (const char* list : {"QuestionList", "ExamList"})
    for (const auto& row : master.value(list, nlohmann::json::array())) names.insert(row.value("ImagePath", ""));
  return names;
}

// Decodes one whole UTF-8 character by joining the payload bits of its bytes. For the two bytes C3
// A9 this is 0x03 << 6 | 0x29 = 0xE9.
char32_t CodePoint(const std::string& character) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(character[i]); };
  switch (character.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    case 3: return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    default: return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
  }
}

constexpr char32_t kJoiner = 0x200D;
// The variation selector that asks for the emoji form of the character before it; it draws nothing
// itself.
constexpr char32_t kEmojiStyle = 0xFE0F;

// Pictographs whose drawing holds letters or digits ("Zzz", "ATM", "24", a calendar's date...).
bool DrawnWithLetters(char32_t c) {
  static const std::set<char32_t> drawn = {0x1F3E7, 0x1F3E8, 0x1F3EA, 0x1F4A4, 0x1F4AF,
                                           0x1F4C5, 0x1F4C6, 0x1F5D3, 0x1F634, 0x1F6BE};
  return drawn.count(c) || (c >= 0x1F519 && c <= 0x1F524);
}

bool Pictograph(char32_t c) {
  const bool inBlocks = (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2300 && c <= 0x23FF) ||
                        (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF);
  // The blocks are ranges of symbols, so those drawn with letters must be taken out one by one.
  return inBlocks && !DrawnWithLetters(c);
}

// The number of pictograms in `text`, or -1 when it holds anything else (a letter of any script,
// a digit, a space, an enclosed letter or ideograph).
int PictogramCount(const std::string& text) {
  // A pictograph counts unless a joiner stands right before it, so a family of four people linked
  // by three joiners counts as one.
  int count = 0;
  char32_t previous = 0;
  for (const auto& character : base::text::SplitCharacters(text)) {
    const char32_t c = CodePoint(character);
    if (c == kJoiner || c == kEmojiStyle) {
      // A joiner or style mark needs a character to act on, so neither may open the text.
      if (previous == 0) return -1;
    } else if (!Pictograph(c)) {
      return -1;
    } else if (previous != kJoiner) {
      ++count;
    }
    // Style marks are remembered as well, so a pictograph that follows one starts a new pictogram.
    previous = c;
  }
  return count;
}

using Rgb = std::array<double, 3>;

Rgb Minus(const Rgb& a, const Rgb& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Rgb& a, const Rgb& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The share of the picture's pixels that lie off the colour line from its most common colour
// to the colour farthest from it. A card of one ink on one ground, smoothed or see-through
// shapes included, has all its pixels on that line.
double ShareOffTwoTones(SDL_Surface* picture) {
  // RGBA32 names the byte order in memory, so the first three bytes of a pixel are red, green and
  // blue on any machine.
  desktop::SurfacePtr rgba(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w == 0 || rgba->h == 0) return 0;
  std::vector<Rgb> pixels;
  std::map<Rgb, int> counts;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch, as a surface may pad them beyond four bytes per pixel.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      pixels.push_back({double(row[4 * x]), double(row[4 * x + 1]), double(row[4 * x + 2])});
      ++counts[pixels.back()];
    }
  }
  const auto mostCommon = [](const auto& a, const auto& b) { return a.second < b.second; };
  const Rgb ground = std::max_element(counts.begin(), counts.end(), mostCommon)->first;
  const auto nearer = [&](const Rgb& a, const Rgb& b) {
    return Dot(Minus(a, ground), Minus(a, ground)) < Dot(Minus(b, ground), Minus(b, ground));
  };
  const Rgb line = Minus(*std::max_element(pixels.begin(), pixels.end(), nearer), ground);
  // A picture of a single colour has a line of length zero; the floor of 1 avoids dividing by it.
  const double length2 = std::max(1.0, Dot(line, line));
  constexpr double kOffLine = 48;
  const auto off = std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& pixel) {
    const Rgb fromGround = Minus(pixel, ground);
    // Projects the pixel onto the line and keeps the point between its two ends. With black ink on
    // white, a mid grey lies on the line, while pure red projects to 2/3 of the way and ends up
    // about 208 away, well over the limit of 48.
    const double along = std::clamp(Dot(fromGround, line) / length2, 0.0, 1.0);
    const Rgb offLine = Minus(fromGround, {along * line[0], along * line[1], along * line[2]});
    return std::sqrt(Dot(offLine, offLine)) > kOffLine;
  });
  return static_cast<double>(off) / static_cast<double>(pixels.size());
}

}  // namespace

TEST(DesktopArt, PictogramCountAcceptsOnlyPictographs) {
  struct Case {
    const char* text;
    int count;
  };
  for (const Case c : {Case{"🍎", 1}, Case{"🍎🌅", 2}, Case{"🛋️⭐☕", 3}, Case{"👨‍👩‍👧‍👦", 1},
                       Case{"🙇‍♀️✉️", 2}, Case{"apple", -1}, Case{"🍎 apple", -1}, Case{"りんご", -1},
                       Case{"犬🐕", -1}, Case{"🈳", -1}, Case{"🆗", -1}, Case{"😴", -1}, Case{"🔤", -1}, Case{"7️⃣", -1},
                       Case{"\u200D🍎", -1}, Case{"", 0}}) {
    EXPECT_EQ(PictogramCount(c.text), c.count) << c.text;
  }
}

TEST(DesktopArt, EveryQuestionPictureShowsOneToThreePictogramsAndNoWord) {
  std::ifstream in(assets::AssetsRoot() / "art" / "pictures.json");
  const auto pictograms = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(pictograms.is_object()) << "assets/art/pictures.json";
  const auto pictures = PicturesOfTheMasterData();
  // Guards against a loop over nothing, which would pass without checking a picture.
  ASSERT_GE(pictures.size(), 50u);
  for (const auto& name : pictures) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(pictograms.contains(name) && pictograms[name].is_string());
    const int count = PictogramCount(pictograms[name].get<std::string>());
    EXPECT_GE(count, 1) << pictograms[name].get<std::string>();
    EXPECT_LE(count, 3) << pictograms[name].get<std::string>();

    const auto file = assets::Resolve("Assets/AddressResorce/Texture/" + name + ".png");
    ASSERT_TRUE(file);
    desktop::SurfacePtr picture(IMG_Load(file->c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_GE(ShareOffTwoTones(picture.get()), 0.01) << "a card of one ink on one ground, like a printed word";
  }
}

TEST(DesktopArt, EveryTextureTheGameAsksForIsASmallPictureInTheCatalogue) {
  assets::ReloadCatalog();
  std::set<std::string> addresses = {"trueimage", "falseimage", "paper", "life", "diamond"};
  for (int grade = 1; grade <= 10; ++grade)
    addresses.insert("Assets/AddressResorce/Texture/_ankimage" + std::to_string(grade) + ".png");
  const auto pictures = PicturesOfTheMasterData();
  ASSERT_GE(pictures.size(), 50u);
  for (const auto& name : pictures) addresses.insert("Assets/AddressResorce/Texture/" + name + ".png");

  for (const auto& address : addresses) {
    SCOPED_TRACE(address);
    const auto file = assets::Resolve(address);
    ASSERT_TRUE(file);
    desktop::SurfacePtr picture(IMG_Load(file->c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_LE(picture->w, 256);
    EXPECT_LE(picture->h, 256);
  }
  EXPECT_TRUE(assets::Resolve("GameMaster"));
}
