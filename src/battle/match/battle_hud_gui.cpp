/*
 * Builds the battle's overlay in code: the score board, the question clock, the banner for an
 * opponent's answer and the announcement banner. BuildMatchHud makes a root stretched over the
 * canvas, and each helper adds its part and stores the references in BattleViews, through which
 * BattleManager later updates them. Parts that appear only at certain moments start hidden, and so
 * does the root.
 */
#include "battle/battle_parts_gui.h"
#include "battle/match/battle_manager.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/animated_fade.h"

namespace battle_scene {
namespace {

using screen_layout::AddImage;
using screen_layout::AddText;

// Carries what AddSide made for one player until AddScoreBoard copies it to that player's fields
// in BattleViews.
struct Side {
  engine::Ref<ui::Text> name, score;
  engine::Ref<ui::Image> picture;
  std::vector<engine::Ref<engine::GameObject>> markers;
};

// One player's half of the score board; `x` is its centre.
Side AddSide(const engine::Ref<engine::GameObject>& board, const std::string& prefix, float x) {
  // Offsets count from the board's centre: with x = -270 the picture is centred at -420, and the
  // name and score at -220.
  Side side;
  side.picture = AddImage(board, prefix + "Image", {0.5f, 0.5f}, {110, 110}, {x - 150, 20});
  side.name =
      AddText(board, prefix + "Name", "", 40, {0.5f, 0.5f}, {300, 60}, {x + 50, 50}, ui::TextAnchor::MiddleLeft);
  side.name->color = ui::Color::White();
  side.score =
      AddText(board, prefix + "Score", "0P", 56, {0.5f, 0.5f}, {300, 70}, {x + 50, -15}, ui::TextAnchor::MiddleLeft);
  side.score->color = palette::kMarkerOn;
  for (int i = 0; i < BattleManager::kPointMarkers; ++i) {
    auto marker = ui::CreateUiObject(prefix + "Point" + std::to_string(i), board);
    // Markers stand 40 apart and are 34 wide, which leaves gaps of 6: with x = -270 the first is
    // centred at -450 and the second at -410.
    ui::RectOf(marker)->Place({0.5f, 0.5f}, {34, 34}, {x - 180 + 40.0f * static_cast<float>(i), -75});
    auto dot = marker->AddComponent<ui::Image>();
    dot->color = palette::kMarkerOn;
    dot->raycastTarget = false;
    // BattleManager::ShowScores only switches markers on, so they have to start switched off.
    marker->SetActive(false);
    side.markers.push_back(marker);
  }
  return side;
}

void AddScoreBoard(const engine::Ref<engine::GameObject>& hud, BattleViews& views) {
  auto board = ui::CreateUiObject("ScoreBoard", hud);
  // Centred 100 below the top edge and 200 high, so it fills the top 200 units. The clock, 120
  // high at -270, begins at 210, just beneath it.
  ui::RectOf(board)->Place({0.5f, 1}, {1080, 200}, {0, -100});
  board->AddComponent<ui::Image>()->color = palette::kScoreBoard;
  const auto mine = AddSide(board, "My", -270);
  const auto theirs = AddSide(board, "Enemy", 270);
  views._pName = mine.name;
  views._pScore = mine.score;
  views._pImage = mine.picture;
  views._pScoreObj = mine.markers;
  views._eName = theirs.name;
  views._eScore = theirs.score;
  views._eImage = theirs.picture;
  views._eScoreObj = theirs.markers;
}

// The clock: remaining seconds beside a gauge, shown at each clock start. The number pulses to
// twice its size about its centre, so it sits clear of the gauge's left end.
void AddClock(const engine::Ref<engine::GameObject>& hud, BattleViews& views) {
  auto clock = ui::CreateUiObject("Timer", hud);
  ui::RectOf(clock)->Place({0.5f, 1}, {900, 120}, {0, -270});
  auto track = clock->AddComponent<ui::Image>();
  track->color = palette::kTimerTrack;
  track->raycastTarget = false;
  auto gauge = AddImage(clock, "Gauge", {0.5f, 0.5f}, {680, 28}, {95, 0});
  gauge->color = palette::kTimerFill;
  // Lets the picture stretch to the long, flat bar instead of keeping its own proportions.
  gauge->preserveAspect = false;
  // The gauge runs down through fillAmount, which BattleManager::ExamStopwatch lowers from 1 to 0.
  gauge->filled = true;
  gauge->fillAmount = 1;
  auto text = AddText(clock, "Text", "20", 64, {0.5f, 0.5f}, {160, 110}, {-350, 0});
  clock->SetActive(false);
  views._examTimerObj = clock;
  views._examTimerText = text;
  views._TimerImage = gauge;
}

// The announcement banner: each "IsPlay" shows it for a little under three seconds.
void AddAnnouncement(const engine::Ref<engine::GameObject>& hud, BattleViews& views) {
  auto banner = ui::CreateUiObject("NextQuestion", hud);
  ui::RectOf(banner)->Place({0.5f, 0.5f}, {1080, 420}, {0, 0});
  auto back = banner->AddComponent<ui::Image>();
  back->color = palette::kAnnouncementBack;
  back->raycastTarget = false;
  auto text = AddText(banner, "Text", "", 80, {0.5f, 0.5f}, {1000, 380}, {0, 0});
  text->color = ui::Color::White();
  auto animator = banner->AddComponent<anim::Animator>();
  animator->AddState({"Hidden", 1, true, "", {}});
  // Shown lasts 2.8 s and then falls back to Hidden without a further trigger, so whoever
  // announces something only has to fire "IsPlay".
  animator->AddState({"Shown", 2.8, false, "Hidden", {}});
  animator->AddTransition({"", "Shown", "IsPlay"});
  auto fade = banner->AddComponent<AnimatedFade>();
  fade->animator = animator;
  // Both graphics hang on one fade, so the text and its background appear and vanish together.
  fade->graphics = {back, text};
  // Has to match the state name given to the animator above, or the banner would not be seen as
  // shown.
  fade->shownStates = {"Shown"};
  views._NextQuestionAnim = animator;
  views._NextQuestionText = text;
}

// The banner that another player is answering, with the opponent's picture.
void AddAnsweringBanner(const engine::Ref<engine::GameObject>& hud, BattleViews& views) {
  auto banner = ui::CreateUiObject("IsAnswer", hud);
  // Between the question's lines and the buzz button, clear of both.
  ui::RectOf(banner)->Place({0.5f, 0.5f}, {1000, 200}, {0, -500});
  auto back = banner->AddComponent<ui::Image>();
  back->color = palette::kOpponentAnsweringBack;
  views._eWaitImage = AddImage(banner, "EnemyImage", {0.5f, 0.5f}, {140, 140}, {-400, 0});
  auto text = AddText(banner, "Text", "他のプレイヤーが解答中です...", 48, {0.5f, 0.5f}, {760, 160}, {80, 0});
  text->color = ui::Color::White();
  // BattleManager::SetAnswerObj switches the banner on and off with the answer right.
  banner->SetActive(false);
  views.IsAnswerObj = banner;
  views._IsAnswerText = text;
}

}  // namespace

engine::Ref<engine::GameObject> BuildMatchHud(const engine::Ref<engine::GameObject>& canvas, BattleViews& views) {
  auto hud = ui::CreateUiObject("MatchHud", canvas);
  ui::RectOf(hud)->Stretch();
  AddScoreBoard(hud, views);
  AddClock(hud, views);
  AddAnsweringBanner(hud, views);
  AddAnnouncement(hud, views);
  // Hides the whole overlay. The clock and the answering banner are also off by themselves, so
  // switching the root on does not bring them up.
  hud->SetActive(false);
  views._matchHud = hud;
  return hud;
}

}  // namespace battle_scene
