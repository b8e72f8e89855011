/*
 * Draws small UI scenes through the desktop renderer and checks the resulting pixels. A test
 * builds a canvas with images and texts, takes a frame, then samples single points or searches an
 * area for the extent of text ink. Two coordinate systems meet here: positions and AtCanvas count
 * y upwards from the bottom, while At and FindInk count pixel rows from the top, so canvas y 1440
 * is row 480 in a 1920 high frame. Sample points are chosen to lie where a wrong placement, order
 * or tint would show another colour.
 */
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "support/desktop_fixture.h"
#include "support/scratch_folder.h"

using engine::GameObject;
using engine::Ref;
using pixels::AtCanvas;
using pixels::Near;
using pixels::Rgb;

namespace {

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// A 4 x 4 PNG whose quadrants (as seen, top row first) are red, green / blue, yellow.
std::shared_ptr<const ui::Texture> QuadrantTexture() {
  // Static because the texture carries only the path: the folder has to outlast this call for the
  // file to be there when a frame is drawn.
  static const ScratchFolder folder;
  static const auto file = folder.path() / "quadrants.png";
  desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
  // Surface rows run downwards, so y 0 is the upper pair of quadrants here, unlike in sprite
  // rects.
  auto fill = [&](int x, int y, Uint32 argb) {
    SDL_Rect r{x, y, 2, 2};
    SDL_FillRect(surface.get(), &r, argb);
  };
  fill(0, 0, 0xFFFF0000);
  fill(2, 0, 0xFF00FF00);
  fill(0, 2, 0xFF0000FF);
  fill(2, 2, 0xFFFFFF00);
  EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
  auto texture = std::make_shared<ui::Texture>();
  texture->width = texture->height = 4;
  texture->file = file;
  return texture;
}

// The rect is in texture pixels with y counted from the lower edge: {0, 0, 2, 2} of the quadrant
// texture is its blue part.
std::shared_ptr<const ui::Sprite> SpriteOf(std::shared_ptr<const ui::Texture> texture, ui::Rect rect) {
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  return sprite;
}

}  // namespace

using DesktopRender = DesktopFixture;

TEST_F(DesktopRender, SceneWithTextImageAndButtonDrawsEachInItsRect) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto ok = SolidImage("Ok", canvas, {540, 480}, {300, 120}, ui::Color::Rgb(255, 0, 0));
  ok->Owner()->AddComponent<ui::Button>();
  auto title = MakeText("Title", canvas, {540, 1440}, {900, 200}, "漢字のテスト", 80);
  auto picture = Place("Picture", canvas, {200, 960}, {200, 200})->AddComponent<ui::Image>();
  picture->sprite = SpriteOf(QuadrantTexture(), {0, 0, 4, 4});

  const desktop::Picture frame = Draw();
  ASSERT_EQ(frame.width, 1080);
  ASSERT_EQ(frame.height, 1920);

  // The button covers x 390..690, y 420..540 on the canvas, and nothing beyond.
  EXPECT_TRUE(Near(AtCanvas(frame, 392, 422), kRed));
  EXPECT_TRUE(Near(AtCanvas(frame, 688, 538), kRed));
  EXPECT_TRUE(Near(AtCanvas(frame, 386, 480), pixels::Background()));
  EXPECT_TRUE(Near(AtCanvas(frame, 540, 545), pixels::Background()));
  // The picture shows its texture upright.
  EXPECT_TRUE(Near(AtCanvas(frame, 150, 1010), kRed));
  EXPECT_TRUE(Near(AtCanvas(frame, 250, 1010), kGreen));
  EXPECT_TRUE(Near(AtCanvas(frame, 150, 910), kBlue));
  EXPECT_TRUE(Near(AtCanvas(frame, 250, 910), kYellow));

  // Six glyphs of about 80 px, centred in the title's rect (pixels y 380..580).
  const auto ink = pixels::FindInk(frame, 0, 0, 1080, 1920 - 480, pixels::Light);
  ASSERT_GT(ink.count, 500);
  EXPECT_GE(ink.left, 90);
  EXPECT_LE(ink.right, 990);
  EXPECT_GE(ink.top, 380);
  EXPECT_LE(ink.bottom, 580);
  // Six glyphs at 80 px are nominally 480 wide, so the ink must measure between 384 and 528 across
  // and between 48 and 96 high. The slack allows for the blank margins within glyphs.
  EXPECT_GT(ink.Width(), 6 * 80 * 0.8);
  EXPECT_LT(ink.Width(), 6 * 80 * 1.1);
  EXPECT_GT(ink.Height(), 80 * 0.6);
  EXPECT_LT(ink.Height(), 80 * 1.2);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 540, 12);
}

TEST_F(DesktopRender, DifferentKanjiDrawDifferentGlyphsNotMissingGlyphBoxes) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto text = MakeText("Word", canvas, {540, 960}, {800, 200}, "漢字", 120);
  const desktop::Picture first = Draw();
  text->text = "文章";
  const desktop::Picture second = Draw();
  text->text = "\xEE\x80\x80\xEE\x80\x81";  // two private-use characters: no font has glyphs for them
  const desktop::Picture missing = Draw();

  // Turns the 800 x 200 area of the label into one flag per pixel, so that two frames can be
  // compared by the shape of their text. The private-use text supplies the shape that characters
  // without glyphs take, which neither word may match.
  auto lightPixels = [](const desktop::Picture& p) {
    std::vector<bool> out;
    for (int y = 860; y < 1060; ++y)
      for (int x = 140; x < 940; ++x) out.push_back(pixels::Light(pixels::At(p, x, y)));
    return out;
  };
  const auto a = lightPixels(first), b = lightPixels(second), none = lightPixels(missing);
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  EXPECT_GT(differing, 1000u);
  EXPECT_NE(a, none);
  EXPECT_NE(b, none);
}

TEST_F(DesktopRender, RichTextRunsKeepTheirColours) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto text = MakeText("Colours", canvas, {540, 960}, {800, 200}, "<color=red>赤赤</color>青青", 100);
  // The base colour applies to the characters outside the tag; the tagged run must override it.
  text->color = ui::Color::Rgb(0, 0, 255);
  const desktop::Picture frame = Draw();
  auto reddish = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  auto bluish = [](Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; };
  // Both searches cover the same area, so the runs are told apart by colour alone. The strict
  // limits leave out blended edge pixels.
  const auto red = pixels::FindInk(frame, 0, 860, 1080, 1060, reddish);
  const auto blue = pixels::FindInk(frame, 0, 860, 1080, 1060, bluish);
  ASSERT_GT(red.count, 200);
  ASSERT_GT(blue.count, 200);
  EXPECT_LT(red.right, blue.left);
}

TEST_F(DesktopRender, TextFollowsItsAlignmentInsideTheRect) {
  struct Case {
    ui::TextAnchor anchor;
    bool left, top;  // which edges the ink should hug (else the opposite ones)
  };
  for (const Case c : {Case{ui::TextAnchor::UpperLeft, true, true}, Case{ui::TextAnchor::LowerRight, false, false},
                       Case{ui::TextAnchor::UpperRight, false, true}, Case{ui::TextAnchor::LowerLeft, true, false}}) {
    // Starts each case with an empty scene; otherwise the label of the case before could add its
    // ink to this frame.
    engine::Engine::Reset();
    auto canvas = ui::CreateCanvas("Canvas");
    // Rect x 140..940, canvas y 760..1160 (pixels y 760..1160).
    auto text = MakeText("Label", canvas, {540, 960}, {800, 400}, "あいう", 60);
    text->alignment = c.anchor;
    const auto ink = pixels::FindInk(Draw(), 0, 0, 1080, 1920, pixels::Light);
    SCOPED_TRACE(static_cast<int>(c.anchor));
    ASSERT_GT(ink.count, 100);
    // Measures the gap to the edge that the anchor names. For LowerRight that is 940 - ink.right
    // and 1160 - ink.bottom. The rect is centred on the canvas's middle, so its canvas y range and
    // its pixel rows have the same numbers.
    EXPECT_LT(c.left ? ink.left - 140 : 940 - ink.right, 20);
    EXPECT_LT(c.top ? ink.top - 760 : 1160 - ink.bottom, 30);
  }
}

TEST_F(DesktopRender, JapaneseWrapsByCharacterInsideTheRectWidth) {
  auto canvas = ui::CreateCanvas("Canvas");
  // Fourteen characters at 50 px need about 700 px. A 300 px rect takes six in a line, which gives
  // three lines, and with wrapping off a single line wider than 600.
  auto text = MakeText("Sentence", canvas, {540, 960}, {300, 800}, "これは長い日本語の文章です。", 50);
  auto oneLine = pixels::FindInk(Draw(), 0, 0, 1080, 1920, pixels::Light);
  EXPECT_GE(oneLine.left, 390);
  EXPECT_LE(oneLine.right, 690);
  EXPECT_GT(oneLine.Height(), 2 * 50);  // at least three lines
  text->wrap = false;
  auto unwrapped = pixels::FindInk(Draw(), 0, 0, 1080, 1920, pixels::Light);
  EXPECT_GT(unwrapped.Width(), 600);
  EXPECT_LT(unwrapped.Height(), 70);
}

TEST_F(DesktopRender, PaintedTextIsRedrawnWhenTextSizeOrColourChange) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto text = MakeText("Score", canvas, {540, 960}, {1000, 300}, "得点 10", 60);
  const auto before = pixels::FindInk(Draw(), 0, 0, 1080, 1920, pixels::Light);
  // The same text object is changed between draws, one property at a time, so a painted block kept
  // from an earlier frame would fail the next check.
  text->text = "得点 10000";
  const auto longer = pixels::FindInk(Draw(), 0, 0, 1080, 1920, pixels::Light);
  EXPECT_GT(longer.Width(), before.Width() + 60);
  text->fontSize = 120;
  const auto bigger = pixels::FindInk(Draw(), 0, 0, 1080, 1920, pixels::Light);
  EXPECT_GT(bigger.Height(), longer.Height() * 3 / 2);
  text->color = ui::Color::Rgb(0, 255, 0);
  const desktop::Picture green = Draw();
  // No light pixel may remain: any would come from the text as painted before its colour changed.
  EXPECT_EQ(pixels::FindInk(green, 0, 0, 1080, 1920, pixels::Light).count, 0);
  EXPECT_GT(pixels::FindInk(green, 0, 0, 1080, 1920, [](Rgb c) { return c.g > 200 && c.r < 80; }).count, 500);
}

TEST_F(DesktopRender, SpriteRectsCountFromTheTexturesLowerLeftAndTintMultiplies) {
  auto canvas = ui::CreateCanvas("Canvas");
  const auto texture = QuadrantTexture();
  auto lowerLeft = Place("LowerLeft", canvas, {300, 960}, {100, 100})->AddComponent<ui::Image>();
  lowerLeft->sprite = SpriteOf(texture, {0, 0, 2, 2});
  auto upperRight = Place("UpperRight", canvas, {600, 960}, {100, 100})->AddComponent<ui::Image>();
  upperRight->sprite = SpriteOf(texture, {2, 2, 2, 2});
  auto tinted = Place("Tinted", canvas, {900, 960}, {100, 100})->AddComponent<ui::Image>();
  tinted->sprite = SpriteOf(texture, {2, 0, 2, 2});  // yellow
  // Tint multiplies per channel: yellow (255, 255, 0) times magenta (255, 0, 255) leaves (255, 0,
  // 0), the red expected below.
  tinted->color = ui::Color::Rgb(255, 0, 255);
  auto faint = SolidImage("Faint", canvas, {540, 500}, {100, 100}, {1, 1, 1, 0.5f});

  const desktop::Picture frame = Draw();
  EXPECT_TRUE(Near(AtCanvas(frame, 300, 960), kBlue));
  EXPECT_TRUE(Near(AtCanvas(frame, 600, 960), kGreen));
  EXPECT_TRUE(Near(AtCanvas(frame, 900, 960), kRed));
  const Rgb bg = pixels::Background();
  // Half-transparent white gives the mean of white and the background; the tolerance of 3 takes up
  // rounding.
  EXPECT_TRUE(Near(AtCanvas(frame, 540, 500), {(255 + bg.r) / 2, (255 + bg.g) / 2, (255 + bg.b) / 2}, 3));
}

TEST_F(DesktopRender, RotationScaleAndMasksPlaceThePixels) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto bar = SolidImage("Bar", canvas, {300, 1400}, {400, 60}, ui::Color::Rgb(255, 0, 0));
  // Turned about its centre, the bar covers x 270..330 and y 1200..1600. The point (450, 1400)
  // lies inside the unturned bar, so background there proves the turn.
  ui::RectOf(bar->Owner())->rotationZ = 90;
  auto wide = SolidImage("Wide", canvas, {800, 1400}, {100, 100}, ui::Color::Rgb(0, 255, 0));
  // The scaled size is 200 x 50, covering x 700..900 and y 1375..1425: x 710 is reached only by
  // the widening, and y 1440 is left free only by the flattening.
  ui::RectOf(wide->Owner())->localScale = {2, 0.5f};
  auto window = Place("Window", canvas, {540, 500}, {200, 200});
  window->AddComponent<ui::RectMask>();
  // Child positions count from the parent's lower left corner, so {100, 100} is the middle of the
  // 200 x 200 window. The content would cover x 240..840 but may show only in 440..640.
  SolidImage("Content", window, {100, 100}, {600, 600}, ui::Color::Rgb(0, 0, 255));
  auto peephole = Place("Peephole", canvas, {540, 1000}, {200, 200});
  peephole->AddComponent<ui::RectMask>();
  Place("Quadrants", peephole, {100, 100}, {400, 400})->AddComponent<ui::Image>()->sprite =
      SpriteOf(QuadrantTexture(), {0, 0, 4, 4});

  const desktop::Picture frame = Draw();
  EXPECT_TRUE(Near(AtCanvas(frame, 300, 1580), kRed));  // turned upright: 60 wide, 400 tall
  EXPECT_TRUE(Near(AtCanvas(frame, 450, 1400), pixels::Background()));
  EXPECT_TRUE(Near(AtCanvas(frame, 710, 1400), kGreen));
  EXPECT_TRUE(Near(AtCanvas(frame, 800, 1440), pixels::Background()));
  EXPECT_TRUE(Near(AtCanvas(frame, 450, 410), kBlue));
  EXPECT_TRUE(Near(AtCanvas(frame, 400, 500), pixels::Background()));  // outside the mask
  EXPECT_TRUE(Near(AtCanvas(frame, 540, 700), pixels::Background()));
  // A clipped picture keeps its place: the middle of the four quadrants shows.
  EXPECT_TRUE(Near(AtCanvas(frame, 490, 1050), kRed));
  // Were the visible part taken from the picture's upper left corner instead of its middle, this
  // point would be red as well.
  EXPECT_TRUE(Near(AtCanvas(frame, 590, 950), kYellow));
  EXPECT_TRUE(Near(AtCanvas(frame, 390, 1000), pixels::Background()));
}

TEST_F(DesktopRender, FilledImagesDrawOnlyTheirFilledPart) {
  struct Case {
    ui::Image::FillMethod method;
    float amount;
    ui::Vec2 filledPoint, emptyPoint;  // offsets from the image's centre; it is 400 x 400
  };
  // The image reaches 200 to each side of its centre. A horizontal quarter fills offsets
  // -200..-100, so -180 is filled and -20 is empty; a vertical half fills the lower half. Three
  // quarters of a turn leave only the lower right empty.
  const Case cases[] = {
      {ui::Image::FillMethod::Horizontal, 0.25f, {-180, 0}, {-20, 0}},
      {ui::Image::FillMethod::Vertical, 0.5f, {0, -100}, {0, 100}},
      {ui::Image::FillMethod::Radial360, 0.25f, {-100, -100}, {-100, 100}},  // clockwise from the bottom
      {ui::Image::FillMethod::Radial360, 0.75f, {100, 100}, {100, -100}},
      {ui::Image::FillMethod::Radial360, 0.0f, {0, 0}, {-100, -100}},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    auto canvas = ui::CreateCanvas("Canvas");
    auto image = SolidImage("Gauge", canvas, {540, 960}, {400, 400}, ui::Color::Rgb(255, 255, 0));
    image->filled = true;
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    const desktop::Picture frame = Draw();
    // The number combines method and amount, which tells the three radial cases apart in a failure
    // message.
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.amount);
    // With nothing filled there is no yellow point to look for, so that case checks only its empty
    // point.
    if (c.amount > 0) {
      EXPECT_TRUE(Near(AtCanvas(frame, 540 + c.filledPoint.x, 960 + c.filledPoint.y), kYellow, 12));
    }
    EXPECT_TRUE(Near(AtCanvas(frame, 540 + c.emptyPoint.x, 960 + c.emptyPoint.y), pixels::Background()));
  }
}

TEST_F(DesktopRender, LaterCanvasesAndLaterSiblingsDrawOnTop) {
  // The canvas with the higher order is created first, so drawing in order of creation would put
  // red or blue over the green.
  auto top = ui::CreateCanvas("Popup", 10);
  SolidImage("Cover", top, {540, 960}, {200, 200}, ui::Color::Rgb(0, 255, 0));
  auto bottom = ui::CreateCanvas("Screen", 0);
  SolidImage("Back", bottom, {540, 960}, {400, 400}, ui::Color::Rgb(255, 0, 0));
  SolidImage("Front", bottom, {640, 960}, {200, 200}, ui::Color::Rgb(0, 0, 255));
  auto hidden = SolidImage("Hidden", bottom, {340, 960}, {100, 100}, ui::Color::Rgb(255, 255, 0));
  hidden->Owner()->SetActive(false);

  const desktop::Picture frame = Draw();
  EXPECT_TRUE(Near(AtCanvas(frame, 540, 960), kGreen));
  EXPECT_TRUE(Near(AtCanvas(frame, 700, 960), kBlue));
  // x 380 lies in both the back image and the inactive one, which is the later sibling and would
  // show yellow if it were drawn.
  EXPECT_TRUE(Near(AtCanvas(frame, 380, 960), kRed));
  EXPECT_TRUE(Near(AtCanvas(frame, 340, 960), kRed));
}

TEST_F(DesktopRender, CaptureFitsTheCanvasWithBarsAndWritesAPng) {
  auto canvas = ui::CreateCanvas("Canvas");
  SolidImage("Full", canvas, {540, 960}, {1080, 1920}, ui::Color::Rgb(255, 0, 0));
  std::string error;
  const auto wide = desktop::Capture(400, 400, &error);
  ASSERT_TRUE(wide) << error;
  // 1080 x 1920 scaled to 225 x 400, centred: bars 87 px wide on each side.
  EXPECT_TRUE(Near(pixels::At(*wide, 200, 200), kRed));
  // The scaled canvas spans about x 87.5 to 312.5, so 80 and 320 fall in the bars.
  EXPECT_TRUE(Near(pixels::At(*wide, 80, 200), {0, 0, 0}));
  EXPECT_TRUE(Near(pixels::At(*wide, 320, 200), {0, 0, 0}));

  const ScratchFolder folder;
  const auto file = folder.path() / "capture.png";
  ASSERT_TRUE(desktop::CaptureToPng(file, 108, 192, &error)) << error;
  desktop::SurfacePtr loaded(IMG_Load(file.c_str()));
  ASSERT_TRUE(loaded) << IMG_GetError();
  EXPECT_EQ(loaded->w, 108);
  EXPECT_EQ(loaded->h, 192);
  EXPECT_EQ(loaded->format->BytesPerPixel, 3) << "24-bit RGB";
  EXPECT_EQ(loaded->format->Amask, 0u) << "no alpha";
  // Converting to a known layout lets the pixel be read as one number, whatever byte order the
  // loader chose.
  desktop::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_TRUE(argb) << SDL_GetError();
  // The pitch is in bytes, so dividing by 4 gives pixels per row; the index is column 54 of row
  // 96, the centre. The mask drops alpha.
  EXPECT_EQ(static_cast<const Uint32*>(argb->pixels)[96 * argb->pitch / 4 + 54] & 0xFFFFFF, 0xFF0000u)
      << "the channels keep their colours";
  std::filesystem::remove(file);
  EXPECT_FALSE(desktop::CaptureToPng("/nonexistent-folder/x.png", 10, 10, &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST_F(DesktopRender, PressedAndDisabledButtonsAreDrawnTintedAndTheirLabelsAsTheTargetSays) {
  const ui::Color blue = ui::Color::Rgb(80, 160, 240);
  auto canvas = ui::CreateCanvas("Canvas");
  auto makeButton = [&](const std::string& name, float y) {
    auto image = SolidImage(name, canvas, {540, y}, {600, 200}, blue);
    MakeText("Label", image->Owner(), {300, 100}, {600, 200}, "ボタン", 80);
    return image->Owner()->AddComponent<ui::Button>();
  };
  makeButton("Normal", 1600);
  makeButton("Pressed", 1200);
  auto disabled = makeButton("Disabled", 800);
  auto labelled = makeButton("Labelled", 400);
  // Moves the tint from the button's image to its label, so pressing must leave the image blue.
  labelled->targetGraphic = labelled->Owner()->Find("Label")->GetComponent<ui::Text>();
  disabled->interactable = false;
  engine::Engine::Step();
  using Input = ui::EventSystem::PointerInput;
  // The two presses carry different numbers in their second field, so both buttons are held at
  // once; the release at the end repeats the 0 and lets go of the upper one only.
  ui::EventSystem::Deliver(Input{ui::EventSystem::Kind::Down, 0, 0, {540, 1200}, 0});
  ui::EventSystem::Deliver(Input{ui::EventSystem::Kind::Down, 1, 0, {540, 400}, 0});

  const desktop::Picture frame = Draw();
  const Rgb bg = pixels::Background();
  // Integer scaling of a channel: 80, 160 and 240 at tint 200 become 62, 125 and 188. The disabled
  // button is also half transparent, hence the mean with the background below.
  auto times = [](int channel, int tint) { return channel * tint / 255; };
  // A corner of each button, away from its label.
  EXPECT_TRUE(Near(AtCanvas(frame, 260, 1520), {80, 160, 240}, 3));
  EXPECT_TRUE(Near(AtCanvas(frame, 260, 1120), {times(80, 200), times(160, 200), times(240, 200)}, 3));
  EXPECT_TRUE(Near(AtCanvas(frame, 260, 720),
                   {(times(80, 200) + bg.r) / 2, (times(160, 200) + bg.g) / 2, (times(240, 200) + bg.b) / 2}, 3));
  EXPECT_TRUE(Near(AtCanvas(frame, 260, 320), {80, 160, 240}, 3)) << "the label takes the tint, not the image";

  // White strokes stay white on the normal button's label and are pressed grey on the labelled one.
  auto strokes = [&](int y, auto pred) {
    // Converts the button's centre from canvas y to pixel rows: 1600 gives rows 220..420.
    return pixels::FindInk(frame, 240, 1920 - y - 100, 840, 1920 - y + 100, pred);
  };
  const auto white = strokes(1600, [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; });
  const auto grey = strokes(400, [](Rgb c) { return std::abs(c.r - 200) < 8 && std::abs(c.b - 200) < 8 && c.g > 190; });
  EXPECT_GT(white.count, 500);
  // Only pixels close to the full tint count as grey, which drops blended edges, so half the white
  // count is enough.
  EXPECT_GT(grey.count, white.count / 2);
  EXPECT_EQ(strokes(400, [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }).count, 0);

  // Let go, the pressed button is drawn as a normal one again.
  ui::EventSystem::Deliver(Input{ui::EventSystem::Kind::Up, 0, 0, {540, 1200}, 0});
  EXPECT_TRUE(Near(AtCanvas(Draw(), 260, 1120), {80, 160, 240}, 3));
}
