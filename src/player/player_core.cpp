/*
 * Runs the header: it shows the player's record, reacts to scene loads and carries out the
 * header's buttons and diamond payments. Start loads the record and registers a listener, after
 * which each scene load passes through Reflash, which sets visibility and calls ReflashHeader to
 * rewrite the numbers. Diamonds come from two purses, the paid one cached in PlayFabCore and the
 * free one in the record; PayDiamond draws on both. Methods that change an amount call
 * ReflashHeader afterwards, because the labels do not follow the record by themselves.
 */
#include "player/player_core.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "base/log/log.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "engine/scene.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "player/ad_core.h"
#include "player/header/number_format.h"
#include "player/header/popup_rank.h"
#include "player/header/rank_tables.h"
#include "player/playfab/playfab_core.h"

namespace {

constexpr int kExercisesPerInterstitial = 5;

void OpenMessage(const std::string& message, std::function<void()> onOk) {
  PelbinExtensions::Open<PopupMessage>(
      Popups::PopupMessage, [message, onOk](engine::Ref<PopupMessage> popup) { popup->Init(message, onOk); });
}

void GoToShop() { SVC::Scene()->LoadScene(Scenes::Shop); }

void ShowInterstitial(const std::string& viewCode, std::function<void()> endAction) {
  if (auto ads = AdCore::Instance()) {
    ads->ShowInterstitial(viewCode, std::move(endAction));
    return;
  }
  base::log::Warning("広告マネージャーがないため広告を表示しません: " + viewCode);
  // Callers continue in endAction, so it has to run even when no ad can be shown.
  if (endAction) endAction();
}

}  // namespace

// An object that CheckInstance turns down must neither load the record nor listen to scenes, so
// Start asks this flag first.
void PlayerCore::Awake() { _isKept = CheckInstance(); }

void PlayerCore::Start() {
  if (!_isKept) return;
  SVC::PlayerData()->LoadPlayerData();
  _sceneLoadedListener =
      engine::SceneManager::AddSceneLoadedListener([self = engine::RefTo(this)](const std::string& scene) {
        if (PlayerCore* core = self.Get()) core->Reflash(scene);
      });
  // The listener reports later loads only, so the current scene's numbers are written here.
  ReflashHeader();
}

void PlayerCore::OnDestroy() {
  // An id of 0 means that no listener was registered, as when Start returned early.
  if (_sceneLoadedListener != 0) engine::SceneManager::RemoveSceneLoadedListener(_sceneLoadedListener);
  _sceneLoadedListener = 0;
}

void PlayerCore::Reflash(const std::string& sceneName) {
  base::log::Info("パラメータを読み込みます");
  if (ExercisesCount >= kExercisesPerInterstitial) {
    // Reset before the ad is requested, so a scene load while it shows does not ask for a second
    // one.
    ExercisesCount = 0;
    ShowInterstitial("Exercises", [] { base::log::Info("5回演習を行いました"); });
  }
  if (_homeButton) _homeButton->SetActive(sceneName != SceneName(Scenes::Home));
  if (_headerObj) _headerObj->SetActive(!IsHiddenIn(sceneName));
  ReflashHeader();
  if (_anim) _anim->Replay();
}

bool PlayerCore::IsHiddenIn(const std::string& sceneName) const {
  return std::any_of(_hideScene.begin(), _hideScene.end(),
                     [&sceneName](Scenes scene) { return SceneName(scene) == sceneName; });
}

void PlayerCore::ReflashHeader() {
  const auto playerData = SVC::PlayerData();
  // Can be called before the record is loaded; the labels then keep their text.
  if (!playerData || !playerData->Main) return;
  const auto& record = *playerData->Main;
  const int grade = GradeOf(record.Exp);
  const std::string rank = GradeText(record.Exp);
  if (_rank) _rank->text = rank;
  if (_rankUnit) _rankUnit->SetActive(!rank.empty());
  if (_life) _life->text = FormatN0(record.Stamina);
  if (_paper) _paper->text = FormatN0(record.Coin);
  // Added as double, because the sum of two ints could overflow.
  if (_diamond) _diamond->text = FormatN0(static_cast<double>(LocalDiamond()) + PaidDiamond());
  ReflashRankImage(grade);
}

void PlayerCore::ReflashRankImage(int _targetrank) {
  const std::string address = RankImageAddress(_targetrank);
  base::log::Info(address);
  PelbinExtensions::SetTextureAsync(_targetRankImage, address, nullptr);
}

void PlayerCore::SwitchHeader(bool _b) {
  // Holds until the next scene load, when Reflash decides the visibility again.
  if (_headerObj) _headerObj->SetActive(_b);
  ReflashHeader();
}

int PlayerCore::LocalDiamond() const {
  const auto playerData = SVC::PlayerData();
  return playerData && playerData->Main ? playerData->Main->Diamond : 0;
}

int PlayerCore::PaidDiamond() const {
  const auto purse = PlayFabCore::Instance();
  return purse ? purse->DiamondCount : 0;
}

int PlayerCore::TotalDiamond() const {
  // Added in 64 bits and then clamped: two purses of 2,000,000,000 give 2,147,483,647 instead of
  // an overflow.
  const long long total = static_cast<long long>(LocalDiamond()) + PaidDiamond();
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

bool PlayerCore::CanPayDiamond(int _count) const {
  // A purse below zero (a damaged record) pays nothing rather than cancelling the other.
  const long long payable = static_cast<long long>(std::max(0, LocalDiamond())) + std::max(0, PaidDiamond());
  return payable >= _count;
}

void PlayerCore::PayDiamond(int _count) {
  // Checked before either purse is touched, so a refused payment takes nothing; zero and negative
  // amounts are refused too.
  if (_count < 1 || !CanPayDiamond(_count)) {
    base::log::Warning("ダイヤの支払いを中止しました: " + std::to_string(_count) + "個 (有償 " +
                       std::to_string(PaidDiamond()) + "個 / 無償 " + std::to_string(LocalDiamond()) + "個)");
    ReflashHeader();
    return;
  }
  // The paid purse goes first: a price of 30 with 20 paid and 50 free diamonds takes 20 from the
  // paid purse and 10 from the record.
  int remaining = _count;
  const int paid = std::max(0, PaidDiamond());
  if (paid >= 1) {
    const int fromPaid = std::min(paid, remaining);
    PayDiamond_Paid(fromPaid);
    remaining -= fromPaid;
  }
  if (remaining >= 1) PayDiamond_Local(remaining);
  ReflashHeader();
}

void PlayerCore::PayDiamond_Paid(int _count) {
  auto purse = PlayFabCore::Instance();
  if (!purse) return;
  // The server's answer corrects the cache; the header does not wait for it.
  purse->DiamondCount -= _count;
  purse->SubtractUserVirtualCurrency(_count);
}

void PlayerCore::PayDiamond_Local(int _count) {
  auto playerData = SVC::PlayerData();
  // There is no check of the balance here; PayDiamond has already made sure that the record covers
  // the rest.
  playerData->Main->Diamond -= _count;
  playerData->SavePlayerData();
  base::log::Info("無償ダイヤ" + std::to_string(_count) + "個を消費しました");
}

void PlayerCore::LifeRecover() {
  // DiaryAdCount is the number of rewarded videos left; at 0 the shop is offered instead.
  if (SVC::PlayerData()->Main->DiaryAdCount <= 0) {
    OpenMessage("ライフを購入しますか？", GoToShop);
    return;
  }
  OpenMessage("CMを視聴して\nライフを1つ獲得しますか？", [self = engine::RefTo(this)] {
    auto ads = AdCore::Instance();
    if (!ads) {
      base::log::Warning("広告マネージャーがないため動画を再生できません: HeaderLifeCharge");
      return;
    }
    // The reward is given in the callback, not when the video starts. It goes to the record even
    // if the header has been destroyed meanwhile; only the redraw needs the header.
    ads->ShowVideo("HeaderLifeCharge", [self] {
      auto playerData = SVC::PlayerData();
      playerData->Main->DiaryAdCount -= 1;
      playerData->Main->Stamina += 1.0f;
      playerData->SavePlayerData();
      if (PlayerCore* core = self.Get()) core->ReflashHeader();
    });
  });
}

void PlayerCore::PaperBuy() { OpenMessage("カンニングペーパーを\n購入しますか？", GoToShop); }

void PlayerCore::ViewPlayerRank() {
  // Makes sure that the template is registered before Open asks for it; a repeated call leaves the
  // existing one in place.
  RegisterPopupRankTemplate();
  PelbinExtensions::Open<PopupRank>(Popups::PopupRank, [](engine::Ref<PopupRank> popup) { popup->Init(nullptr); });
}

// Returns the text unchanged, whatever the second argument is.
std::string PlayerCore::ShikenJapaneseStringConversion(const std::string& _s, int /*_magnification*/) { return _s; }

// The owner is the root canvas, so the whole bar goes together with this component.
void PlayerCore::DeleateCommonCanvas() { engine::Destroy(Owner()); }

void PlayerCore::DebugViewInterstitial() { ShowInterstitial("DebugViewInterstitial", nullptr); }

void PlayerCore::DebugViewVideo() { ShowInterstitial("DebugViewVideo", nullptr); }
