/*
 * Builds the home scene in code and hands the manager the objects it will fill. BuildHomeScene
 * makes the manager first, because the builders bind buttons to its methods and store texts,
 * pictures and views in its fields. The three guidance views start hidden under a loading cover;
 * once the master data is loaded, the manager lifts the cover and shows the view that fits the
 * player's progress. Buttons that only change the scene are bound directly and do not pass through
 * the manager.
 */
#include "home/home_gui.h"

#include "cloud/backup/player_data_backup.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/change_scene.h"
#include "home/home_manager.h"
#include "home/rewards/home_rewards.h"
#include "home/settings/settings_popups_gui.h"

// The 1080 x 1920 portrait canvas under the 190-unit header: a row with the settings and the
// exchange (its right end stays free for the treasure chest), the guidance panel, then the
// mode buttons.

namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

constexpr ui::Vec2 kGuideSize{1000, 600};
constexpr float kGuideY = 1190;  // centre

// Calls `method` of the home manager when `button` is pressed, while the manager lives.
void Bind(const engine::Ref<ui::Button>& button, const engine::Ref<HomeManager>& home, void (HomeManager::*method)()) {
  // The listener keeps a reference, not a bare pointer, and asks for the manager at each press, so
  // a press after the manager is gone does nothing.
  button->onClick.AddListener([home, method] {
    if (HomeManager* manager = home.Get()) (manager->*method)();
  });
}

// Makes one guidance view, stretched over the panel and with its heading in place. The caller adds
// the contents and must store the view in `_viewObj`, or the manager cannot show it.
engine::Ref<engine::GameObject> AddView(const engine::Ref<engine::GameObject>& guide, const char* name,
                                        const char* heading) {
  auto view = ui::CreateUiObject(name, guide);
  ui::RectOf(view)->Stretch();
  auto title = AddText(view, "Heading", heading, 40, {0.5f, 1}, {900, 70}, {0, -55});
  title->color = palette::kHeading;
  // Hidden from the start, so that no view shows until HomeManager::Show activates one.
  view->SetActive(false);
  return view;
}

void BuildExercisesView(const engine::Ref<engine::GameObject>& guide, HomeManager& home) {
  auto view = AddView(guide, "Exercises", "つぎの問題");
  // Picture and texts stay empty here; HomeManager::ViewExercises fills them from the next
  // question.
  home._targetImage = AddImage(view, "Picture", {0, 0.5f}, {400, 300}, {230, 40});
  home._engText = AddText(view, "English", "", 44, {1, 0.5f}, {520, 170}, {-290, 110}, ui::TextAnchor::MiddleLeft);
  // The sentence comes from the master data and is shown as it is written, so a "<" in it is not
  // read as markup.
  home._engText->richText = false;
  home._transText = AddText(view, "Japanese", "", 34, {1, 0.5f}, {520, 150}, {-290, -50}, ui::TextAnchor::MiddleLeft);
  home._transText->richText = false;
  auto go = AddButton(view, "ExeButton", "この問題にチャレンジ", {0.5f, 0}, {620, 120}, {0, 85}, palette::kExercises);
  // The press opens the exercises scene. The manager also gets the button, because ViewExercises
  // adds a listener that passes on which question to start with.
  BindChangeScene(go.object, Scenes::Exercises);
  home._exeButton = go.button;
  home._viewObj[HomeManager::kExercisesView] = view;
}

void BuildExamView(const engine::Ref<engine::GameObject>& guide, HomeManager& home) {
  auto view = AddView(guide, "Exam", "つぎの目標");
  // Left empty because the grade depends on the player's passed exams; HomeManager::ViewExam
  // writes it.
  home._challengeText = AddText(view, "Challenge", "", 76, {0.5f, 0.5f}, {900, 260}, {0, 50});
  auto go = AddButton(view, "ChallengeButton", "検定試験へ", {0.5f, 0}, {620, 120}, {0, 85}, palette::kExam);
  BindChangeScene(go.object, Scenes::Exam);
  home._viewObj[HomeManager::kExamView] = view;
}

// Shown when the player has reached the end of the question list. Its texts are fixed, so the
// manager needs only the view itself.
void BuildPreparationView(const engine::Ref<engine::GameObject>& guide, HomeManager& home) {
  auto view = AddView(guide, "Preparation", "つぎの問題");
  AddText(view, "Message", "新しい問題は準備中です", 60, {0.5f, 0.5f}, {900, 120}, {0, 40});
  AddText(view, "Note", "次のアップデートをお楽しみに!", 40, {0.5f, 0.5f}, {900, 90}, {0, -90});
  home._viewObj[HomeManager::kPreparationView] = view;
}

void BuildGuide(const engine::Ref<engine::GameObject>& canvas, HomeManager& home) {
  auto guide = ui::CreateUiObject("Guide", canvas);
  // Anchored to the bottom edge: 600 units high around a centre at 1190, the panel spans 890 to
  // 1490.
  ui::RectOf(guide)->Place({0.5f, 0}, kGuideSize, {0, kGuideY});
  guide->AddComponent<ui::Image>()->color = palette::kGuidePanel;
  BuildExercisesView(guide, home);
  BuildExamView(guide, home);
  BuildPreparationView(guide, home);

  // Lifted once the master data is in memory.
  auto cover = ui::CreateUiObject("Loading", guide);
  // Covers the whole panel, so the empty views are not seen while loading. HomeManager::Start
  // deactivates it just before Check chooses a view.
  ui::RectOf(cover)->Stretch();
  cover->AddComponent<ui::Image>()->color = palette::kGuideCover;
  AddText(cover, "Text", "読み込み中…", 48, {0.5f, 0.5f}, {800, 100}, {0, 0});
  home._loadingObj = cover;
}

void BuildTopRow(const engine::Ref<engine::GameObject>& canvas, const engine::Ref<HomeManager>& home) {
  auto option = AddButton(canvas, "OptionButton", "設定", {0, 1}, {220, 120}, {150, -290}, palette::kSettingsButton);
  Bind(option.button, home, &HomeManager::OpenOption);
  auto exchange = AddButton(canvas, "PaperChangeButton", "ペーパー→ライフ", {0, 1}, {380, 120}, {470, -290},
                            palette::kPaperExchange);
  // The longer caption gets a smaller font than the settings button beside it.
  exchange.label->fontSize = 42;
  Bind(exchange.button, home, &HomeManager::OpenTransShop);
}

void BuildModeButtons(const engine::Ref<engine::GameObject>& canvas) {
  struct Entry {
    const char* name;
    const char* label;
    Scenes scene;
    ui::Color color;
    ui::Vec2 size;
    ui::Vec2 position;
  };
  // Positions count from the middle of the bottom edge. Two buttons 490 wide at -255 and 255 leave
  // a gap of 20 and together span 1000, the width of the battle button. Rows are 190 apart, which
  // leaves 30 between buttons 160 high.
  const Entry entries[] = {
      {"ExercisesButton", "演習", Scenes::Exercises, palette::kExercises, {490, 160}, {-255, 700}},
      {"ExamButton", "検定試験", Scenes::Exam, palette::kExam, {490, 160}, {255, 700}},
      {"BattleButton", "オンラインバトル", Scenes::Battle, palette::kBattle, {1000, 160}, {0, 510}},
      {"ShopButton", "ショップ", Scenes::Shop, palette::kNavigate, {490, 160}, {-255, 320}},
      {"GachaButton", "ガチャ", Scenes::Gacha, palette::kGacha, {490, 160}, {255, 320}},
  };
  for (const auto& e : entries) {
    auto button = AddButton(canvas, e.name, e.label, {0.5f, 0}, e.size, e.position, e.color);
    button.label->fontSize = 52;
    BindChangeScene(button.object, e.scene);
  }
}

#ifdef LEXIQUOR_DEVELOPER_BUILD
// Exists only in developer builds, like the manager's two methods it binds; both sides must stay
// under the same macro or the build breaks.
void BuildDeveloperButtons(const engine::Ref<engine::GameObject>& canvas, const engine::Ref<HomeManager>& home) {
  Bind(AddButton(canvas, "DebugAddLifeButton", "ライフ+10", {0.5f, 0}, metrics::kSmallButton, {-170, 120},
                 palette::kMinorAction)
           .button,
       home, &HomeManager::DebugAddLife);
  Bind(AddButton(canvas, "DebugQuestionCheckButton", "問題チェック", {0.5f, 0}, metrics::kSmallButton, {170, 120},
                 palette::kMinorAction)
           .button,
       home, &HomeManager::DebugQuestionCheck);
}
#endif

}  // namespace

void BuildHomeScene() {
  // Registered before any button exists, so the templates are there when a press asks for a
  // settings popup.
  RegisterSettingsPopupTemplates();

  // Must come before the builders below: they copy this reference into listeners and fill the
  // manager's fields, which Check reads later.
  auto home = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
  AddPlayerDataBackup(*home->Owner());
  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kSceneBackground;
  BuildTopRow(canvas, home);
  BuildGuide(canvas, *home);
  BuildModeButtons(canvas);
#ifdef LEXIQUOR_DEVELOPER_BUILD
  BuildDeveloperButtons(canvas, home);
#endif

  AddHomeRewards(canvas);
}
