/*
 * Builds the header's object tree in code and wires it to one PlayerCore component.
 * CreatePlayerHeader makes the canvas and the component, then AddBar fills the bar from left to
 * right with the help of the small Add functions. Labels and objects that change later are stored
 * in PlayerCore's fields, and PlayerCore::ReflashHeader writes the player's numbers through them.
 * Presses travel the other way: Bind turns a click into a call of a PlayerCore method, while the
 * home button loads its scene directly.
 */
#include <string>

#include "core/root/game_manager.h"
#include "core/services/scene_service.h"
#include "engine/awake_batch.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "player/header/header_safe_area.h"
#include "player/header/header_text_fit.h"
#include "player/header/popup_rank.h"
#include "player/player_core.h"

// The header bar on the 1080 x 1920 canvas: home, grade, lives, cheat papers and diamonds
// from left to right, 190 units high at the top of the safe area. Every part keeps to its own
// span along the bar, and the counts shrink to fit theirs.

namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

constexpr int kHeaderSortingOrder = 50;  // above the scenes, below popups and the transition

// A span along its parent, from `left`, `width` wide.
struct Span {
  float left, width;
  float Centre() const { return left + width / 2; }
};

// The bar's spans must not overlap: home ends at 160, the grade button covers 170 to 438, lives
// 448 to 644, papers 656 to 852 and diamonds 864 to 1060, which leaves 20 units at the right edge
// of 1080.
constexpr Span kHome{20, 140};
constexpr Span kRankButton{170, 268};
// The three parts fill the button's 268 units: badge 2 to 132, number 134 to 228, unit 230 to 266.
constexpr Span kBadge{2, 130};  // inside the grade button
constexpr Span kRank{134, 94};
constexpr Span kUnit{230, 36};
constexpr Span kLife{448, 196};
constexpr Span kPaper{656, 196};
constexpr Span kDiamond{864, 196};
// Icon 0 to 60, count 64 to 142 and plus button 146 to 196 add up to the 196 units of a group, so
// widening one means moving the others.
constexpr Span kIcon{0, 60};  // inside a group
constexpr Span kCount{64, 78};
constexpr Span kPlus{146, 50};

// Calls `method` of the header when `button` is pressed, while the header lives.
void Bind(const engine::Ref<ui::Button>& button, const engine::Ref<PlayerCore>& core, void (PlayerCore::*method)()) {
  // The listener keeps a Ref and asks it at each press, so a press after the header is gone does
  // nothing.
  button->onClick.AddListener([core, method] {
    if (PlayerCore* header = core.Get()) (header->*method)();
  });
}

engine::Ref<ui::Text> AddFittedText(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                    const std::string& text, int fontSize, Span span, float height, float y,
                                    ui::TextAnchor alignment) {
  // The anchor is the parent's left edge at half height, so the x offset is the span's centre:
  // kCount gives 64 + 78 / 2 = 103.
  auto label = AddText(parent, name, text, fontSize, {0, 0.5f}, {span.width, height}, {span.Centre(), y}, alignment);
  label->wrap = false;
  // HeaderTextFit takes the font size it finds in Awake as its upper limit, so the label has to
  // have its full size by then.
  label->Owner()->AddComponent<HeaderTextFit>();
  return label;
}

engine::Ref<engine::GameObject> AddGroup(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                         Span span) {
  auto group = ui::CreateUiObject(name, parent);
  ui::RectOf(group)->Place({0, 0.5f}, {span.width, 120}, {span.Centre(), 0});
  return group;
}

engine::Ref<ui::Text> AddCount(const engine::Ref<engine::GameObject>& group, const std::string& iconTexture,
                               Span count) {
  auto icon = AddImage(group, "Icon", {0, 0.5f}, {kIcon.width, kIcon.width}, {kIcon.Centre(), 0});
  PelbinExtensions::SetTextureAsync(icon, iconTexture, nullptr);
  // The "0" stands until ReflashHeader writes the real amount.
  return AddFittedText(group, "Count", "0", 42, count, 80, 0, ui::TextAnchor::MiddleCenter);
}

engine::Ref<ui::Button> AddPlus(const engine::Ref<engine::GameObject>& group) {
  return AddButton(group, "PlusButton", "+", {0, 0.5f}, {kPlus.width, kPlus.width}, {kPlus.Centre(), 0},
                   palette::kHeaderPlus)
      .button;
}

void AddRankButton(const engine::Ref<engine::GameObject>& bar, const engine::Ref<PlayerCore>& core) {
  auto object = ui::CreateUiObject("RankButton", bar);
  ui::RectOf(object)->Place({0, 0.5f}, {kRankButton.width, 160}, {kRankButton.Centre(), 0});
  // The button's own image is invisible; what the player sees are the badge, number and unit added
  // below, while the button spans all three.
  object->AddComponent<ui::Image>()->color = ui::Color::Clear();
  auto button = object->AddComponent<ui::Button>();
  screen_layout::SetClickSound(button, ButtonSoundType::buttontap);
  Bind(button, core, &PlayerCore::ViewPlayerRank);

  core->_targetRankImage = AddImage(object, "Badge", {0, 0.5f}, {kBadge.width, kBadge.width}, {kBadge.Centre(), 0});
  core->_rank = AddFittedText(object, "Rank", "", 52, kRank, 90, 0, ui::TextAnchor::MiddleRight);
  // The unit's object is kept, not its text, because ReflashHeader switches it off as a whole
  // while there is no grade.
  core->_rankUnit = AddFittedText(object, "Unit", "級", 36, kUnit, 90, -6, ui::TextAnchor::MiddleLeft)->Owner();
}

#ifdef LEXIQUOR_DEVELOPER_BUILD
void AddDeveloperButtons(const engine::Ref<engine::GameObject>& bar, const engine::Ref<PlayerCore>& core) {
  Bind(AddButton(bar, "DebugInterstitialButton", "広告", {1, 0}, {150, 60}, {-260, -40}, palette::kMinorAction).button,
       core, &PlayerCore::DebugViewInterstitial);
  Bind(AddButton(bar, "DebugVideoButton", "動画", {1, 0}, {150, 60}, {-90, -40}, palette::kMinorAction).button, core,
       &PlayerCore::DebugViewVideo);
}
#endif

void AddBar(const engine::Ref<engine::GameObject>& root, const engine::Ref<PlayerCore>& core) {
  auto bar = ui::CreateUiObject("Header", root);
  ui::RectOf(bar)->StretchAlongTop(metrics::kHeaderHeight);
  bar->AddComponent<ui::Image>()->color = palette::kHeaderBar;
  bar->AddComponent<HeaderSafeArea>();
  core->_headerObj = bar;

  auto animator = bar->AddComponent<anim::Animator>();
  animator->AddState({.name = "HeaderIn", .length = 0.25});
  // PlayerCore::Reflash replays this animation after each scene load.
  core->_anim = animator;

  auto home = AddButton(bar, "HomeButton", "ホーム", {0, 0.5f}, {kHome.width, kHome.width}, {kHome.Centre(), 0},
                        palette::kHeaderHome);
  home.label->fontSize = 36;
  home.button->onClick.AddListener([] { SVC::Scene()->LoadScene(Scenes::Home); });
  // Kept so that Reflash can hide the button in the home scene itself.
  core->_homeButton = home.object;

  AddRankButton(bar, core);

  auto life = AddGroup(bar, "Life", kLife);
  core->_life = AddCount(life, "life", kCount);
  Bind(AddPlus(life), core, &PlayerCore::LifeRecover);

  auto paper = AddGroup(bar, "Paper", kPaper);
  core->_paper = AddCount(paper, "paper", kCount);
  Bind(AddPlus(paper), core, &PlayerCore::PaperBuy);

  auto diamond = AddGroup(bar, "Diamond", kDiamond);
  // This group has no plus button, so its count runs on to the group's end: 196 - 64 = 132 units
  // instead of 78.
  core->_diamond = AddCount(diamond, "diamond", {kCount.left, kDiamond.width - kCount.left});

#ifdef LEXIQUOR_DEVELOPER_BUILD
  AddDeveloperButtons(bar, core);
#endif
}

}  // namespace

engine::Ref<PlayerCore> CreatePlayerHeader() {
  RegisterPopupRankTemplate();
  engine::AwakeBatch batch;
  auto root = ui::CreateCanvas("PlayerCore", kHeaderSortingOrder);
  auto core = root->AddComponent<PlayerCore>();
  // Has to be set before IsHiddenIn is asked below; with an empty list the header would also show
  // in these two scenes.
  core->_hideScene = {Scenes::Start, Scenes::Loading};
  AddBar(root, core);
  // Scene loads decide the header's visibility; until the first one it follows the scene
  // that creates it.
  core->_headerObj->SetActive(!core->IsHiddenIn(engine::SceneManager::ActiveSceneName()));
  return core;
}
