/*
 * Builds the lobby view and the matching presentation, and stores their widgets in BattleMenu,
 * which acts on them later. Everything the player sees before an opponent is presented sits under
 * "Wait": title, record, picture, waiting indicator and buttons. The presentation is its sibling
 * inside the view, so one can be hidden while the other shows. Panels are measured down from the
 * top, past the header, and the buttons up from the bottom.
 */
#include "battle/battle_parts_gui.h"
#include "battle/lobby/battle_menu.h"
#include "battle/match/battle_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/scene/random_image_and_text.h"

namespace battle_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// The persistent header covers the top of the screen until matching starts.
using metrics::kHeaderHeight;

// `top` is the distance from the parent's top to the panel's upper edge. Place takes the centre,
// so half the height is added: 340 high with a top of header + 130 gives a centre at header + 300.
engine::Ref<engine::GameObject> AddPanel(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                         ui::Vec2 size, float top) {
  auto panel = ui::CreateUiObject(name, parent);
  ui::RectOf(panel)->Place({0.5f, 1}, size, {0, -(top + size.y / 2)});
  panel->AddComponent<ui::Image>()->color = palette::kLobbyPanel;
  return panel;
}

// A player's name, shown as typed: markup in a name is never read.
engine::Ref<ui::Text> AddName(const engine::Ref<engine::GameObject>& parent, ui::Vec2 anchor, ui::Vec2 size,
                              ui::Vec2 position, ui::TextAnchor alignment) {
  auto name = AddText(parent, "Name", "", 52, anchor, size, position, alignment);
  name->richText = false;
  // A long name stays on one line instead of breaking into the grade below it.
  name->wrap = false;
  return name;
}

// The lobby's record panel: rank picture, name, grade, record and streak.
void BuildRecord(const engine::Ref<engine::GameObject>& parent, BattleMenu& menu) {
  auto panel = AddPanel(parent, "PlayerScore", {960, 340}, kHeaderHeight + 130);
  menu._playerScoreObj = panel;
  // The picture covers x = 40 to 280. The texts are 620 wide around 610, so they start at 300 and
  // end at 920, which leaves 40 to the panel's right edge.
  menu._myIcon = AddImage(panel, "RankImage", {0, 0.5f}, {240, 240}, {160, 0});
  menu._myIcon->preserveAspect = true;
  const auto left = ui::TextAnchor::MiddleLeft;
  menu._playerName = AddName(panel, {0, 0.5f}, {620, 70}, {610, 110}, left);
  menu._playerRank = AddText(panel, "Rank", "", 44, {0, 0.5f}, {620, 64}, {610, 35}, left);
  menu._scoreText = AddText(panel, "Score", "", 44, {0, 0.5f}, {620, 64}, {610, -40}, left);
  menu._continueWinText = AddText(panel, "Streak", "", 44, {0, 0.5f}, {620, 64}, {610, -112}, left);
  menu._continueWinText->color = palette::kLobbyStreak;
}

// The lobby picture with its message, drawn at random.
void BuildPicture(const engine::Ref<engine::GameObject>& parent, BattleMenu& menu) {
  // The record panel ends at header + 470, so this one starts 30 below it.
  auto frame = AddPanel(parent, "SelectFlame", {960, 600}, kHeaderHeight + 500);
  menu._selectFlame = frame;
  auto picture = AddImage(frame, "MenuImage", {0.5f, 1}, {380, 380}, {0, -220});
  picture->preserveAspect = true;
  // Anchored to the bottom, the message covers 420 to 580 below the frame's top, just under the
  // picture, which ends at 410.
  auto message = AddText(frame, "MenuMessage", "", 44, {0.5f, 0}, {900, 160}, {0, 100});
  auto random = frame->AddComponent<RandomImageAndText>();
  random->_targetImage = picture;
  random->_targetText = message;
  random->_spritePathList = {"trueimage", "stamp", "treasure", "Assets/AddressResorce/Texture/_ankimage10.png"};
  random->_messageList = {
      "早押しで解答権をとって\n正解すればポイント!",
      "10問で多く正解した方の勝ち!\n同点ならサドンデスで決着",
      "勝ち続けて\n連勝ランキングの上位を目指そう!",
      "検定ランクを上げて\n最高ランクの称号を手に入れよう!",
  };
  menu._menuimage = random;
}

// Shown while matching, where the picture was.
void BuildWaiting(const engine::Ref<engine::GameObject>& parent, BattleMenu& menu) {
  auto waiting = ui::CreateUiObject("WaitingText", parent);
  ui::RectOf(waiting)->Place({0.5f, 0.5f}, {900, 600}, {0, 60});
  auto circle = AddImage(waiting, "Circle", {0.5f, 1}, {260, 260}, {0, -150});
  PelbinExtensions::SetTextureAsync(circle, "circle", nullptr);
  AddText(waiting, "Text", "マッチング中", 64, {0.5f, 0}, {900, 100}, {0, 170});
  AddText(waiting, "Hint", "対戦相手を探しています", 40, {0.5f, 0}, {900, 70}, {0, 80});
  // The circle and both texts are hidden and shown as one object. Developer builds hang the
  // network status under it too.
  waiting->SetActive(false);
  menu._waitingText = waiting;
}

// Takes a Ref where the other helpers take a plain reference, because the listeners keep it after
// this function has returned and test it on each press.
void BuildButtons(const engine::Ref<engine::GameObject>& parent, const engine::Ref<BattleMenu>& menu) {
  auto start = AddButton(parent, "MatchingButton", "対戦開始", {0.5f, 0}, {720, 190}, {0, 500}, palette::kStartMatch);
  start.label->fontSize = 72;
  start.button->onClick.AddListener([menu] {
    if (menu) menu->StartMatching();
  });
  // Kept as the Button component, whereas the ranking and tutorial buttons are kept as whole
  // objects.
  menu->_matchingBtn = start.button;

  // This button and the tutorial button share a row: 440 wide around -240 and 240, they leave 40
  // between them. Their upper edge at 335 stays 70 below the start button.
  auto ranking =
      AddButton(parent, "RankingButton", "ランキング", {0.5f, 0}, {440, 150}, {-240, 260}, palette::kNavigate);
  ranking.button->onClick.AddListener([menu] {
    if (menu) menu->OpenRanking();
  });
  menu->_rankingBtn = ranking.object;

  auto tutorial =
      AddButton(parent, "TutorialButton", "あそびかた", {0.5f, 0}, {440, 150}, {240, 260}, palette::kNavigate);
  tutorial.button->onClick.AddListener([menu] {
    if (menu) menu->OpenDiscription();
  });
  menu->_discriptionBtn = tutorial.object;
}

// Carries one player's widgets back from BuildSide, so that the same layout can fill two
// differently named sets of menu fields.
struct Side {
  engine::Ref<ui::Text> name, grade, streak;
  engine::Ref<ui::Image> icon;
};

// One player of the presentation, centred `y` below the top of the panel.
Side BuildSide(const engine::Ref<engine::GameObject>& panel, const std::string& objectName, float y) {
  auto side = ui::CreateUiObject(objectName, panel);
  // Here `y` is the centre, not the upper edge that AddPanel takes.
  ui::RectOf(side)->Place({0.5f, 1}, {960, 360}, {0, -y});
  side->AddComponent<ui::Image>()->color = palette::kLobbyPanel;
  Side made;
  made.icon = AddImage(side, "RankImage", {0, 0.5f}, {260, 260}, {170, 0});
  made.icon->preserveAspect = true;
  const auto left = ui::TextAnchor::MiddleLeft;
  made.name = AddName(side, {0, 0.5f}, {600, 80}, {630, 80}, left);
  made.grade = AddText(side, "Rank", "", 48, {0, 0.5f}, {600, 70}, {630, 0}, left);
  made.streak = AddText(side, "Streak", "", 44, {0, 0.5f}, {600, 70}, {630, -80}, left);
  made.streak->color = palette::kLobbyStreak;
  return made;
}

// Below the header the player's panel covers 150 to 510, the "VS" text 570 to 790 and the enemy's
// panel 850 to 1210, so 60 stays free on both sides of the text. A change to one height or centre
// needs the others moved along.
void BuildPresentation(const engine::Ref<engine::GameObject>& view, BattleMenu& menu) {
  auto panel = ui::CreateUiObject("Matching", view);
  ui::RectOf(panel)->Stretch();
  const Side mine = BuildSide(panel, "Player", kHeaderHeight + 330);
  auto vs = AddText(panel, "VS", "VS", 160, {0.5f, 1}, {600, 220}, {0, -(kHeaderHeight + 680)});
  vs->color = palette::kVersus;
  const Side enemy = BuildSide(panel, "Enemy", kHeaderHeight + 1030);
  menu._myName = mine.name;
  menu._matchPlayerRank = mine.grade;
  menu._mycontinues = mine.streak;
  menu._matchMyIcon = mine.icon;
  menu._enemyName = enemy.name;
  menu._matchEnemyRank = enemy.grade;
  menu._enemycontinues = enemy.streak;
  menu._matchEnemyIcon = enemy.icon;
  // Hidden from the start, since it stretches over the same area as the waiting part.
  panel->SetActive(false);
  menu._matchingObj = panel;
}

}  // namespace

// Needs views.switchobject to be set already, as the menu copies it. Only the view is returned;
// the menu stays reachable through the canvas, where BuildBattleScene looks it up.
engine::Ref<engine::GameObject> BuildLobbyView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views) {
  auto view = ui::CreateUiObject("Lobby", canvas);
  ui::RectOf(view)->Stretch();
  view->AddComponent<ui::Image>()->color = palette::kLobbyBackground;
  // Beside the view, so that the presentation goes on once the view is hidden.
  auto menu = ui::CreateUiObject("BattleMenu", canvas)->AddComponent<BattleMenu>();
  menu->_sobject = views.switchobject;

  // A container of its own, so the whole waiting part can be hidden with one call while the view
  // and the presentation stay active.
  auto wait = ui::CreateUiObject("Wait", view);
  ui::RectOf(wait)->Stretch();
  menu->waitObj = wait;
  menu->_menuText = AddText(wait, "MenuText", "オンライン対戦", 60, {0.5f, 1}, {1000, 100}, {0, -(kHeaderHeight + 65)});
  BuildRecord(wait, *menu);
  BuildPicture(wait, *menu);
  BuildWaiting(wait, *menu);
  BuildButtons(wait, menu);
  // Goes under the view, not under `wait`, or hiding the waiting part would hide it too.
  BuildPresentation(view, *menu);
  return view;
}

}  // namespace battle_scene
