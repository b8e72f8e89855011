/*
 * Builds the first scene: the objects that last for the whole run, the `StartManager`, the login
 * object and the title screen. The start button leads on to "Home". In a developer build the title
 * screen also gets a row of buttons that call methods of `StartManager`; otherwise it makes no use
 * of the manager.
 */
#include "home/start/start_gui.h"

#include "cloud/version/ncmb_init.h"
#include "cloud/version/version_check_core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/change_scene.h"
#include "frame/scene/scene_transition_object.h"
#include "frame/sound/sound_manager.h"
#include "home/start/start_manager.h"
#include "platform/device/device.h"
#include "player/ad_core.h"
#include "player/player_core.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"

namespace {

// `SoundManager` has to exist before `StartManager::Start` runs, which otherwise skips the saved
// volumes and the music.
void CreatePersistentObjects() {
  engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  CreateSceneTransition();
  engine::GameObject::Create("AdCore")->AddComponent<AdCore>();
  engine::GameObject::Create("PlayFabCore")->AddComponent<PlayFabCore>();
  CreatePlayerHeader();
  engine::GameObject::Create("VersionCheckCore")->AddComponent<VersionCheckCore>();
  engine::GameObject::Create("NCMBInit")->AddComponent<NCMBInit>();
}

void AddTitleScreen(const engine::Ref<StartManager>& manager) {
  using screen_layout::AddButton;
  using screen_layout::AddText;
  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kStartBackground;

  auto title = AddText(canvas, "Title", "Lexiquor", 150, {0.5f, 0.66f}, {1000, 220}, {0, 0});
  title->color = palette::kTitle;
  AddText(canvas, "Subtitle", "英単語クイズ", 64, {0.5f, 0.57f}, {1000, 100}, {0, 0});
  auto start = AddButton(canvas, "StartButton", "タップしてスタート", {0.5f, 0.3f}, metrics::kLeadButton, {0, 0},
                         palette::kStartButton);
  // The scene change is bound to the button's object, so the start button needs no part of
  // `StartManager`.
  BindChangeScene(start.object, Scenes::Home);
  AddText(canvas, "Version", "ver " + platform::device::AppVersion(), 34, {0.5f, 0.04f}, {600, 60}, {0, 0});

#ifdef LEXIQUOR_DEVELOPER_BUILD
  struct DebugButton {
    const char* name;
    const char* label;
    // A pointer to a method of `StartManager`, so that one loop can bind all three buttons.
    void (StartManager::*action)();
  };
  const DebugButton buttons[] = {{"ResetLevelButton", "データ削除", &StartManager::ResetLevel},
                                 {"AddDiamondButton", "宝石+100", &StartManager::DebugAddDiamond},
                                 {"ClearLevelButton", "全問クリア", &StartManager::ClearLevel}};
  // The three buttons stand at -330, 0 and 330; at 300 wide they leave 30 between them.
  float x = -330;
  for (const auto& b : buttons) {
    auto button = AddButton(canvas, b.name, b.label, {0.5f, 0.12f}, {300, 100}, {x, 0}, palette::kMinorAction);
    // Copied out because `b` refers to a local array that no longer exists when the button is
    // tapped.
    auto action = b.action;
    button.button->onClick.AddListener([manager, action] {
      if (auto* m = manager.Get()) (m->*action)();
    });
    x += 330;
  }
#else
  (void)manager;
#endif
}

}  // namespace

// The persistent objects come first, since the manager's start looks up the sound object. The
// title screen comes last because its developer buttons take a Ref to the manager.
void BuildStartScene() {
  CreatePersistentObjects();
  auto manager = engine::GameObject::Create("StartManager")->AddComponent<StartManager>();
  engine::GameObject::Create("PlayFabLogin")->AddComponent<PlayFabLogin>();
  AddTitleScreen(manager);
}
