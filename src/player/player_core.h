#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/root/persistent_singleton.h"
#include "core/services/scenes.h"
#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "player/pending_payment.h"

// The persistent header on every scene: grade and badge, lives, cheat papers and diamonds,
// with the home button and the life and paper offers. It spends diamonds (the server purse
// first) and carries three scratch values between scenes for the study modes.
class PlayerCore : public PersistentSingleton<PlayerCore> {
 public:
  engine::Ref<engine::GameObject> _headerObj;
  engine::Ref<engine::GameObject> _homeButton;
  std::vector<Scenes> _hideScene;
  engine::Ref<ui::Text> _rank;
  engine::Ref<ui::Text> _life;
  engine::Ref<ui::Text> _paper;
  engine::Ref<ui::Text> _diamond;
  engine::Ref<ui::Image> _targetRankImage;
  engine::Ref<anim::Animator> _anim;
  engine::Ref<engine::GameObject> _rankUnit;  // the "級" after the grade; hidden with an empty grade

  int ExercisesCount = 0;      // practice results since the last interstitial of this counter
  int ExerQuickJump = 0;       // practice question id to open when "Exercises" starts; 0 none
  int ExamChallengeLevel = 0;  // exam index to offer when "Exam" starts; 0 none

  void Reflash(const std::string& sceneName);
  void ReflashHeader();
  void ReflashRankImage(int _targetrank);
  void SwitchHeader(bool _b);
  // Whether the header is hidden in the scene of that name.
  bool IsHiddenIn(const std::string& sceneName) const;

  int LocalDiamond() const;
  int PaidDiamond() const;
  int TotalDiamond() const;
  bool CanPayDiamond(int _count) const;
  // Spends the server purse first, then the free one. A payment that both purses together
  // cannot cover, or a count below 1, is refused with a warning and spends nothing.
  void PayDiamond(int _count);
  // Buys `goods` for `_count` diamonds, the server purse first. The goods and the free share
  // are saved, with a record of the payment under a fresh request id, before the server is
  // asked; `onPaid` runs once the server agrees (at once when the free purse pays it all),
  // `onRefused` when it refuses, with the goods taken back, the free share given back and the
  // paid cache put back. A payment a stop leaves unanswered is settled at the next login.
  // False, spending nothing, when the purses cannot pay or a payment is still unsettled.
  bool PayDiamondConfirmed(int _count, pending_payment::Goods goods, std::function<void()> onPaid,
                           std::function<void()> onRefused);

  void LifeRecover();
  void PaperBuy();
  void ViewPlayerRank();
  static std::string ShikenJapaneseStringConversion(const std::string& _s, int _magnification);
  void DeleateCommonCanvas();
  void DebugViewInterstitial();
  void DebugViewVideo();

  // Captures the screen into ScreenShotPath() and then opens the share sheet; a request while
  // one runs is ignored.
  void StartScreenShot();
  bool IsTakingScreenShot() const { return _screenShotRoutine.has_value(); }
  void SNSButton();
  static constexpr const char* kScreenShotFileName = "ScreenShotSNSResult.png";
  static std::string ScreenShotPath();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PayDiamond_Paid(int _count);
  void PayDiamond_Local(int _count);
  engine::Routine ScreenShotRoutine();

  bool _isKept = false;
  bool _awaitingPayment = false;
  int _sceneLoadedListener = 0;
  std::optional<engine::RoutineId> _screenShotRoutine;
};

// Builds the header object (placed by the Start scene with the other persistent objects).
engine::Ref<PlayerCore> CreatePlayerHeader();
