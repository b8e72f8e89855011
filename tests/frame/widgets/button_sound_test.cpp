/*
 * Presses buttons through the UI driver and looks at which effect clips start, to show that
 * ButtonSound adds a click beside a button's own listeners. The fixture supplies the two click
 * clips, a sound manager to play them and a canvas for the buttons. A step comes between adding
 * the component and the first press, and another after each press, because the manager starts a
 * clip at most once per frame.
 */
#include "frame/widgets/button_sound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/sound/sound_manager.h"
#include "support/engine_fixture.h"
#include "support/playing_sounds.h"
#include "support/wav_test_files.h"

using engine::Engine;

namespace {

class ButtonSoundTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    audio_.AddSe("buttontap", 0.1);
    audio_.AddSe("buttonclose", 0.1);
    sound_ = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    canvas_ = ui::CreateCanvas("Canvas");
  }

  // Callers give each button on a canvas its own y, to keep them apart.
  engine::Ref<ui::Button> AddButton(const std::string& name, float y) {
    auto object = ui::CreateUiObject(name, canvas_);
    ui::RectOf(object)->Place({0.5f, y}, {300, 120});
    object->AddComponent<ui::Image>();
    return object->AddComponent<ui::Button>();
  }
  // How often each effect clip was started on the sixteen channels.
  std::map<std::string, std::uint64_t> Plays() const {
    std::map<std::string, std::uint64_t> plays;
    // The play count belongs to the channel and not to the clip. The totals are therefore right as
    // long as no channel is reused for a different clip. Channels that have never played hold no
    // clip and are skipped.
    for (int channel = 0; channel < SoundManager::cNumChannel; ++channel)
      if (auto source = sound_->SeSource(channel); source->clip) plays[source->clip->name] += source->PlayCount();
    return plays;
  }

  wavtest::TempAudioAssets audio_;
  engine::Ref<SoundManager> sound_;
  engine::Ref<engine::GameObject> canvas_;
};

using ButtonSoundClick = ButtonSoundTest;

}  // namespace

TEST_F(ButtonSoundClick, EveryClickPlaysTheButtonsSoundBesideItsOwnAction) {
  int closes = 0;
  auto close = AddButton("Close", 0.3f);
  close->onClick.AddListener([&] { ++closes; });
  // The type is chosen before the component's first frame. The Tap button below leaves it alone
  // and gets buttontap.
  close->Owner()->AddComponent<ButtonSound>()->_type = ButtonSoundType::buttonclose;
  AddButton("Tap", 0.7f)->Owner()->AddComponent<ButtonSound>();
  Engine::Step();  // their first frame

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ui::driver::Press("Canvas/Close"));
    // Without a new frame, a further press would get the running click's handle back and the count
    // would stay at 1.
    Engine::Step();
  }
  ASSERT_TRUE(ui::driver::Press("Canvas/Tap"));
  Engine::Step();
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(Plays(), (std::map<std::string, std::uint64_t>{{"buttonclose", 3}, {"buttontap", 1}}));
}

TEST_F(ButtonSoundClick, OnAnObjectWithoutAButtonOnlyWarns) {
  ui::CreateUiObject("Plain", canvas_)->AddComponent<ButtonSound>();
  Engine::Step();
  // The warning names the object, so the one at fault can be found in a large screen.
  EXPECT_TRUE(base::log::Contains("[ButtonSound] Plain", base::log::Level::Warning));
}

TEST_F(ButtonSoundClick, AButtonRebuiltByItsOwnerKeepsItsClick) {
  int presses = 0;
  auto button = AddButton("Rebound", 0.5f);
  button->Owner()->AddComponent<ButtonSound>();
  Engine::Step();
  for (int i = 0; i < 2; ++i) {
    // Removes the click sound's listener along with the owner's. The step below gives the
    // component a frame in which to attach itself again before the press.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { ++presses; });
    Engine::Step();
    ASSERT_TRUE(ui::driver::Press("Canvas/Rebound"));
    Engine::Step();
  }
  // The owner's listener is replaced in each round, so it runs once for each press.
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(Plays(), (std::map<std::string, std::uint64_t>{{"buttontap", 2}}));
}

TEST_F(ButtonSoundClick, TheLayoutsButtonsClickTapOrCloseAndASilencedOneNot) {
  const struct {
    const char* path;
    std::vector<std::string> sounds;
  } cases[] = {{"Canvas/Tap", {"buttontap"}}, {"Canvas/Close", {"buttonclose"}}, {"Canvas/Own", {}}};
  // No ButtonSound is added by hand here: the layout helpers attach it themselves, with the
  // closing sound for the corner button.
  screen_layout::AddButton(canvas_, "Tap", "", {0.5f, 0.2f}, {300, 120}, {0, 0}, palette::kAccept);
  screen_layout::AddCornerClose(canvas_);
  auto own = screen_layout::AddButton(canvas_, "Own", "", {0.5f, 0.5f}, {300, 120}, {0, 0}, palette::kAccept);
  // Taken away before the first step, so this button must start nothing, as its empty list of
  // sounds says.
  screen_layout::RemoveClickSound(own.button);
  Engine::Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    bool pressed = false;
    // The helper returns the clips started during the call, so the result of the press has to
    // leave the lambda through a captured variable.
    const auto started = EffectsStartedBy([&] { pressed = ui::driver::Press(c.path); });
    ASSERT_TRUE(pressed);
    EXPECT_EQ(started, c.sounds);
    Engine::Step();
  }
}
