/*
 * Drives a button with pointer events and checks its state, the tint it gives a graphic and the
 * clicks it reports. The fixture builds a canvas with one button at its centre, and the tests
 * deliver events at one point on it and one off it. A change of state caused by a pointer shows in
 * the tint at once. Changes to the button's fields, such as its colours or target graphic, are
 * only promised by the next frame.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
using Input = ui::EventSystem::PointerInput;
using Kind = ui::EventSystem::Kind;
using State = ui::Button::State;

namespace {

// The first point is meant to fall on the 300 by 120 button that SetUp places at the centre, the
// second well outside it.
constexpr ui::Vec2 kOn{540, 960}, kOff{100, 100};

void Send(Kind kind, int pointer, ui::Vec2 at) { ui::EventSystem::Deliver(Input{kind, pointer, 0, at, 0}); }

// Works out the expected tint from the colours alone, apart from the button's own choice.
ui::Color TintOf(const ui::ColorBlock& colors, State state) {
  switch (state) {
    case State::Normal: return colors.normalColor;
    case State::Highlighted: return colors.highlightedColor;
    case State::Pressed: return colors.pressedColor;
    case State::Disabled: return colors.disabledColor;
  }
  return {};
}

class ButtonStates : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object_ = ui::CreateUiObject("Ok", ui::CreateCanvas("Canvas"));
    ui::RectOf(object_)->Place({0.5f, 0.5f}, {300, 120});
    image_ = object_->AddComponent<ui::Image>();
    image_->color = ui::Color::Rgb(80, 160, 240);
    button_ = object_->AddComponent<ui::Button>();
    button_->onClick.AddListener([this] { ++clicks_; });
    // Takes the button through one frame, so that the tests do not start on one that has never
    // been updated.
    engine::Engine::Step();
  }

  Ref<GameObject> object_;
  Ref<ui::Image> image_;
  Ref<ui::Button> button_;
  int clicks_ = 0;
};

}  // namespace

TEST_F(ButtonStates, PointersPressHighlightAndLeaveTheButtonAndItsGraphicShowsEachState) {
  // Each step goes on from the state the last one left, so their order matters. A mouse released
  // over the button still hovers and leaves it highlighted; a lifted finger is gone and leaves it
  // normal.
  const struct {
    const char* what;
    Kind kind;
    int pointer;
    ui::Vec2 at;
    State state;
  } steps[] = {
      {"the mouse comes over it", Kind::Move, -1, kOn, State::Highlighted},
      {"the mouse goes down on it", Kind::Down, -1, kOn, State::Pressed},
      {"dragged off while held", Kind::Move, -1, kOff, State::Normal},
      {"back over it, still held", Kind::Move, -1, kOn, State::Pressed},
      {"let go over it", Kind::Up, -1, kOn, State::Highlighted},
      {"the mouse moves away", Kind::Move, -1, kOff, State::Normal},
      {"the right button goes down on it", Kind::Down, -2, kOn, State::Pressed},
      {"let go off it", Kind::Up, -2, kOff, State::Normal},
      {"a finger goes down on it", Kind::Down, 0, kOn, State::Pressed},
      {"the finger is lifted", Kind::Up, 0, kOn, State::Normal},
  };
  for (const auto& step : steps) {
    Send(step.kind, step.pointer, step.at);
    EXPECT_EQ(button_->CurrentState(), step.state) << step.what;
    EXPECT_EQ(image_->tint, TintOf(button_->colors, step.state)) << step.what;
    // The event has set the tint already; the frame's own update must not undo it.
    engine::Engine::Step();
    EXPECT_EQ(image_->tint, TintOf(button_->colors, step.state)) << step.what << ", a frame later";
  }
  // The mouse and the finger each click once, and being dragged off and back does not cost the
  // mouse its click. The right button was released off the button, so it adds none.
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(image_->color, ui::Color::Rgb(80, 160, 240)) << "the graphic's own colour is left alone";
  EXPECT_EQ(image_->DrawnColor(), image_->color * button_->colors.normalColor);
}

TEST_F(ButtonStates, ANonInteractableButtonLooksDisabledByTheNextFrameAndIgnoresPresses) {
  button_->interactable = false;
  engine::Engine::Step();
  EXPECT_EQ(button_->CurrentState(), State::Disabled);
  EXPECT_EQ(image_->tint, button_->colors.disabledColor);
  Send(Kind::Down, 0, kOn);
  EXPECT_EQ(image_->tint, button_->colors.disabledColor) << "a press does not show on it";
  Send(Kind::Up, 0, kOn);
  EXPECT_EQ(clicks_, 0);

  button_->interactable = true;
  engine::Engine::Step();
  // Normal and not pressed: the press made while disabled has left nothing behind.
  EXPECT_EQ(image_->tint, button_->colors.normalColor);

  // Hidden while pressed, it comes back unpressed.
  Send(Kind::Down, 0, kOn);
  object_->SetActive(false);
  // Deactivating takes the tint off; white leaves a colour unchanged when multiplied with it.
  EXPECT_EQ(image_->tint, ui::Color::White());
  object_->SetActive(true);
  EXPECT_EQ(button_->CurrentState(), State::Normal);
}

TEST_F(ButtonStates, TheTintGoesToTheTargetGraphicWhenOneIsSet) {
  auto label = ui::CreateUiObject("Label", object_)->AddComponent<ui::Text>();
  // The label now covers the button, and a press at this point must still be taken by the button.
  ui::RectOf(label->Owner())->Stretch();
  button_->targetGraphic = label;
  button_->colors.pressedColor = ui::Color::Rgb(255, 0, 0);
  Send(Kind::Down, 0, kOn);
  EXPECT_EQ(label->tint, ui::Color::Rgb(255, 0, 0));
  EXPECT_EQ(label->DrawnColor(), ui::Color::Rgb(255, 0, 0));
}

TEST_F(ButtonStates, TheTintFollowsNewColoursAndANewTargetByTheNextFrame) {
  const ui::Color red = ui::Color::Rgb(255, 0, 0), blue = ui::Color::Rgb(0, 0, 255);
  button_->colors.normalColor = red;
  engine::Engine::Step();
  EXPECT_EQ(image_->tint, red) << "new colours, same state";

  // Highlights the button, so from here on highlightedColor is the one in use.
  Send(Kind::Move, -1, kOn);
  button_->colors.highlightedColor = blue;
  engine::Engine::Step();
  EXPECT_EQ(image_->tint, blue) << "a colour changed while highlighted";

  auto label = ui::CreateUiObject("Label", object_)->AddComponent<ui::Text>();
  button_->targetGraphic = label;
  engine::Engine::Step();
  EXPECT_EQ(label->tint, blue) << "a new target graphic";

  // With no target set, the tint goes to the image on the button's own object. That image was last
  // seen blue, so a new red shows that it is being tinted again.
  button_->targetGraphic = {};
  button_->colors.highlightedColor = red;
  engine::Engine::Step();
  EXPECT_EQ(image_->tint, red) << "back to its own graphic";
}
