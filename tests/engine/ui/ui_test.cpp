/*
 * Exercises the UI toolkit from layout up to input: rectangles, buttons, text fields, sliders,
 * coloured text and hover. Each test builds a small tree under a canvas of 1080 by 1920 units and
 * reads back geometry, control state or a log filled by listeners. Input comes in three ways:
 * through the driver by object path, through the queue, which waits for the next Step, or through
 * Deliver, which acts at once.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
namespace driver = ui::driver;
using Kind = ui::EventSystem::Kind;

namespace {

// Builds a 200 by 100 button whose two listeners log in the order they were added. They keep the
// raw log pointer, so the log must still exist whenever the button is pressed.
Ref<GameObject> MakeButton(const std::string& name, Ref<GameObject> parent, ui::Vec2 anchor,
                           std::vector<std::string>* log) {
  auto object = ui::CreateUiObject(name, parent);
  ui::RectOf(object)->Place(anchor, {200, 100});
  object->AddComponent<ui::Image>();
  auto button = object->AddComponent<ui::Button>();
  button->onClick.AddListener([log, name] { log->push_back(name + " 1"); });
  button->onClick.AddListener([log, name] { log->push_back(name + " 2"); });
  return object;
}

// Goes past the queue, so the handlers have run when this returns and no Step is needed.
void Deliver(Kind kind, int pointer, ui::Vec2 at) {
  ui::EventSystem::Deliver(ui::EventSystem::PointerInput{kind, pointer, 0, at, 0});
}

// Records "name enter" and "name exit" as pointers come over the object and leave it.
class HoverLog : public engine::Component, public ui::IPointerEnterHandler, public ui::IPointerExitHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(const ui::PointerEventData&) override { log->push_back(Owner()->Name() + " enter"); }
  void OnPointerExit(const ui::PointerEventData&) override { log->push_back(Owner()->Name() + " exit"); }
};

}  // namespace

using UiToolkit = EngineFixture;

TEST_F(UiToolkit, RectsFollowAnchorsPivotScaleAndRotation) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto panel = ui::CreateUiObject("Panel", canvas);
  // Insets of 40 and 100 on both sides leave 1080 - 80 = 1000 by 1920 - 200 = 1720.
  ui::RectOf(panel)->Stretch(40, 100, 40, 100);
  const auto bounds = ui::RectOf(panel)->CanvasBounds();
  EXPECT_FLOAT_EQ(bounds.x, 40);
  EXPECT_FLOAT_EQ(bounds.y, 100);
  EXPECT_FLOAT_EQ(bounds.width, 1000);
  EXPECT_FLOAT_EQ(bounds.height, 1720);

  auto badge = ui::CreateUiObject("Badge", panel);
  auto rect = ui::RectOf(badge);
  // Anchored to the panel's top right corner at {1040, 1820}, the offset puts the centre at {980,
  // 1780}.
  rect->Place({1, 1}, {100, 50}, {-60, -40});
  EXPECT_FLOAT_EQ(rect->CanvasBounds().Center().x, 40 + 1000 - 60);
  EXPECT_FLOAT_EQ(rect->CanvasBounds().Center().y, 100 + 1720 - 40);
  rect->rotationZ = 90;
  // Scaling makes the box 200 by 100 and the quarter turn swaps the sides to 100 by 200. The
  // centre stays because it is also the pivot. Rotation brings rounding, hence the tolerance
  // below.
  rect->localScale = {2, 2};
  const auto turned = rect->CanvasBounds();
  EXPECT_NEAR(turned.width, 100, 1e-3);
  EXPECT_NEAR(turned.height, 200, 1e-3);
  EXPECT_NEAR(turned.Center().x, 980, 1e-3);
}

TEST_F(UiToolkit, StripsSpanTheParentAlongItsTopOrBottomEdgeAndGrowAwayFromIt) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto panel = ui::CreateUiObject("Panel", canvas);
  ui::RectOf(panel)->Stretch(40, 100, 40, 100);
  auto strip = ui::RectOf(ui::CreateUiObject("Strip", panel));
  // Starts off centre with a size of its own, so the stretch calls have to replace anchors, size
  // and offset alike.
  strip->Place({0.5f, 0.5f}, {300, 300}, {25, 25});

  strip->StretchAlongTop(120);
  auto bounds = strip->CanvasBounds();
  EXPECT_FLOAT_EQ(bounds.x, 40);
  EXPECT_FLOAT_EQ(bounds.width, 1000);
  EXPECT_FLOAT_EQ(bounds.y, 100 + 1720 - 120);
  EXPECT_FLOAT_EQ(bounds.height, 120);
  // Growing from 120 to 500 must lower the bottom edge from 1700 to 1320 and leave the top at
  // 1820.
  strip->sizeDelta.y = 500;
  EXPECT_FLOAT_EQ(strip->CanvasBounds().y + strip->CanvasBounds().height, 100 + 1720) << "the top edge stays";

  strip->StretchAlongBottom(60);
  bounds = strip->CanvasBounds();
  EXPECT_FLOAT_EQ(bounds.x, 40);
  EXPECT_FLOAT_EQ(bounds.width, 1000);
  EXPECT_FLOAT_EQ(bounds.y, 100);
  EXPECT_FLOAT_EQ(bounds.height, 60);
  strip->sizeDelta.y = 200;
  EXPECT_FLOAT_EQ(strip->CanvasBounds().y, 100) << "the bottom edge stays";
}

TEST_F(UiToolkit, PressRunsListenersInOrderOnlyWhenReachable) {
  std::vector<std::string> log;
  auto canvas = ui::CreateCanvas("Canvas");
  auto ok = MakeButton("Ok", canvas, {0.5f, 0.5f}, &log);
  EXPECT_TRUE(driver::Press("Canvas/Ok"));
  EXPECT_THAT(log, ::testing::ElementsAre("Ok 1", "Ok 2"));

  // The log is cleared just once, before three refused presses and one that succeeds. Its final
  // size of 2 therefore also proves that no refused press ran a listener.
  log.clear();
  ok->GetComponent<ui::Button>()->interactable = false;
  EXPECT_FALSE(driver::Press("Canvas/Ok"));
  ok->GetComponent<ui::Button>()->interactable = true;
  ok->SetActive(false);
  EXPECT_FALSE(driver::Press("Canvas/Ok"));
  ok->SetActive(true);

  // A cover on a canvas above blocks the press; with its raycast target off it lets it through.
  auto coverCanvas = ui::CreateCanvas("Cover", 10);
  auto cover = coverCanvas->AddComponent<ui::Image>();
  EXPECT_FALSE(driver::Press("Canvas/Ok"));
  cover->raycastTarget = false;
  EXPECT_TRUE(driver::Press("Canvas/Ok"));
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiToolkit, QueuedPointerInputArrivesInTheNextFrameAndDragSuppressesClick) {
  std::vector<std::string> log;
  auto canvas = ui::CreateCanvas("Canvas");
  MakeButton("Ok", canvas, {0.5f, 0.5f}, &log);
  using Input = ui::EventSystem::PointerInput;
  ui::EventSystem::Queue(Input{Kind::Down, -1, 0, {540, 960}, 0});
  ui::EventSystem::Queue(Input{Kind::Up, -1, 0, {540, 960}, 0});
  EXPECT_TRUE(log.empty());
  engine::Engine::Step();
  EXPECT_EQ(log.size(), 2u);
  // Released off the button: no click.
  ui::EventSystem::Deliver(Input{Kind::Down, -1, 0, {540, 960}, 0});
  // The button covers x 440 to 640 and y 910 to 1010, so this release is well outside. The log is
  // not cleared after the first click, so a size still at 2 means nothing was added.
  ui::EventSystem::Deliver(Input{Kind::Up, -1, 0, {100, 100}, 0});
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiToolkit, FieldsLimitTypedTextAndSlidersClamp) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto fieldObject = ui::CreateUiObject("Name", canvas);
  ui::RectOf(fieldObject)->Place({0.5f, 0.7f}, {600, 100});
  fieldObject->AddComponent<ui::Image>();
  auto field = fieldObject->AddComponent<ui::InputField>();
  // The limit counts characters, not bytes: the three that remain of five take nine bytes in
  // UTF-8.
  field->characterLimit = 3;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  EXPECT_TRUE(driver::Type("Canvas/Name", "たろうです"));
  EXPECT_EQ(field->text, "たろう");
  EXPECT_EQ(ended, "たろう");

  // Refused characters are dropped before the limit counts, whole UTF-8 characters at a time.
  field->characterValidation = [](std::string_view c) { return c != "x" && c != "ー"; };
  // Dropping the refused characters leaves "abcd", which the limit cuts to "abc". Counting first
  // would keep "xaー" and end with just "a". The full field from before is replaced, not appended
  // to.
  EXPECT_TRUE(driver::Type("Canvas/Name", "xaーxbxcd"));
  EXPECT_EQ(field->text, "abc");

  auto slider = ui::CreateUiObject("Volume", canvas)->AddComponent<ui::Slider>();
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  slider->SetValue(0.25f);
  // 7 is clamped to 1 and reported as 1. The next call sets the same value again and must not
  // notify.
  slider->SetValue(7);
  slider->SetValue(1);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
}

TEST_F(UiToolkit, RichTextColourTagsNestAndStrip) {
  // Gives one run per letter, a to f. Closing the inner tag brings back red for "d", and closing
  // the outer one brings back white for "e".
  const auto runs =
      ui::ParseRichText("a<color=red>b<color=#0000ffff>c</color>d</color>e<color=tea>f</color>", ui::Color::White());
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, ui::Color::Rgb(255, 0, 0));
  EXPECT_EQ(runs[2].color, ui::Color::Rgb(0, 0, 255));
  EXPECT_EQ(runs[3].color, ui::Color::Rgb(255, 0, 0));
  EXPECT_EQ(runs[4].color, ui::Color::White());
  EXPECT_EQ(runs[5].color, ui::Color::White()) << "an unknown name keeps the outer colour";
  EXPECT_EQ(ui::StripRichText("<color=red>赤</color>い"), "赤い");
  ui::Text text;
  text.text = "<color=red>ab</color>";
  text.fontSize = 40;
  // Two letters at half the font size each make 2 * 20 = 40, so the tags add no width.
  EXPECT_FLOAT_EQ(text.PreferredWidth(), 40);
}

TEST_F(UiToolkit, HoverEntersAnObjectAndItsParentsAndLeavesOnlyWhatThePointerLeft) {
  std::vector<std::string> log;
  auto canvas = ui::CreateCanvas("Canvas");
  auto panel = ui::CreateUiObject("Panel", canvas);
  ui::RectOf(panel)->Place({0.5f, 0.5f}, {600, 600});
  panel->AddComponent<ui::Image>();
  panel->AddComponent<HoverLog>()->log = &log;
  auto item = ui::CreateUiObject("Item", panel);
  ui::RectOf(item)->Place({0.5f, 0.5f}, {100, 100});
  item->AddComponent<ui::Image>();
  item->AddComponent<HoverLog>()->log = &log;

  // The item covers x 490 to 590 and y 910 to 1010, the panel x 240 to 840 and y 660 to 1260. The
  // point {540, 1200} is thus on the panel alone, and the panel must not log an exit there.
  Deliver(Kind::Move, -1, {540, 960});  // onto the item
  Deliver(Kind::Down, -3, {540, 960});  // another mouse button: the same mouse, no new enter
  Deliver(Kind::Up, -3, {540, 960});
  Deliver(Kind::Move, -1, {540, 1200});  // off the item, still on the panel
  Deliver(Kind::Move, -1, {100, 100});   // off both
  EXPECT_THAT(log, ::testing::ElementsAre("Item enter", "Panel enter", "Item exit", "Panel exit"));

  log.clear();
  Deliver(Kind::Down, 0, {540, 960});
  Deliver(Kind::Up, 0, {540, 960});
  EXPECT_THAT(log, ::testing::ElementsAre("Item enter", "Panel enter", "Item exit", "Panel exit"))
      << "a touch leaves when lifted";
}
