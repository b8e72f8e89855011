/*
 * Holds the colours as compile-time constants, grouped by the part of the game that uses them;
 * nothing here runs. Color::Rgb takes red, green and blue out of 255 and an optional alpha as a
 * fraction, while a braced Color gives all four channels as fractions from 0 to 1. Several
 * constants have equal values but are written out separately, so changing one leaves its
 * lookalikes as they were.
 */
#pragma once

#include "engine/ui/geometry.h"

// The game's colours, each named by what it is for; screens use these and no colour of their own.
namespace palette {

// Popups and the layout kit's parts.
inline constexpr ui::Color kDimmer{0, 0, 0, 0.6f};  // over the screen under a popup
// CreateFrame paints its panel with this, and text in kText lies on it, so a change to either has
// to keep the contrast between them.
inline constexpr ui::Color kPanel = ui::Color::Rgb(252, 249, 242);
// AddText starts its labels in this colour; a caller that wants another sets it on the returned
// text, as AddButton does with kButtonText.
inline constexpr ui::Color kText = ui::Color::Rgb(51, 45, 40);
inline constexpr ui::Color kHeading = ui::Color::Rgb(150, 120, 80);
inline constexpr ui::Color kHintText = ui::Color::Rgb(120, 112, 104);
// AddButton uses it whatever colour the button has, so a new button colour must be dark or strong
// enough to carry white text.
inline constexpr ui::Color kButtonText = ui::Color::White();
// The same orange as kPagerDotLit and kVolumeSlider; shifting the accent means changing all three.
inline constexpr ui::Color kAccept = ui::Color::Rgb(242, 140, 40);     // OK, buy, a screen's main action
inline constexpr ui::Color kDecline = ui::Color::Rgb(150, 142, 134);   // cancel, back, clear
// kAnswerChoice, kShopAdBlock and kWordTile repeat this blue.
inline constexpr ui::Color kNavigate = ui::Color::Rgb(80, 140, 220);   // to another screen or list
inline constexpr ui::Color kMinorAction = ui::Color::Rgb(90, 90, 90);  // data erasing and developer buttons
inline constexpr ui::Color kCornerClose = ui::Color::Rgb(120, 112, 104);
// Slightly darker than kPanel (242, 237, 226 against 252, 249, 242), so a scrolling area stands
// out on a popup.
inline constexpr ui::Color kScrollBack = ui::Color::Rgb(242, 237, 226);
inline constexpr ui::Color kSliderTrack = ui::Color::Rgb(221, 213, 200);
inline constexpr ui::Color kField = ui::Color::White();
// AddInputField paints this on the outer rectangle and kField on a box inset by 4, so it shows as
// a thin rim.
inline constexpr ui::Color kFieldFrame = ui::Color::Rgb(190, 180, 166);
// InputFieldView uses it while the field is empty and unfocused; it must stay paler than kText, or
// a prompt would look like typed text.
inline constexpr ui::Color kPlaceholderText = ui::Color::Rgb(170, 162, 152);
inline constexpr ui::Color kPagerDot = ui::Color::Rgb(200, 194, 186);
inline constexpr ui::Color kPagerDotLit = ui::Color::Rgb(242, 140, 40);
// The grey of kCornerClose at alpha 0.8, so a fifth of what lies beneath the arrow shows through.
inline constexpr ui::Color kPagerArrow = ui::Color::Rgb(120, 112, 104, 0.8f);
inline constexpr ui::Color kCheatPaperNote = ui::Color::Rgb(255, 244, 170);
// Much lighter than kDimmer: white beneath keeps 75% of its brightness here, against 40% under a
// popup's 0.6.
inline constexpr ui::Color kAnimEffectDimmer{0, 0, 0, 0.25f};
inline constexpr ui::Color kAnswerAnimationDimmer{0, 0, 0, 0.3f};
inline constexpr ui::Color kAnswerAnimationPanel{1, 1, 1, 0.92f};

// The item-get announcement.
inline constexpr ui::Color kItemEffectDimmer{0, 0, 0, 0.7f};
inline constexpr ui::Color kItemEffectFrame = ui::Color::Rgb(222, 164, 48);
inline constexpr ui::Color kItemEffectSpin = ui::Color::Rgb(255, 226, 140);
inline constexpr ui::Color kItemEffectTitle = ui::Color::Rgb(196, 98, 16);

// The scene transition and the loading screen.
inline constexpr ui::Color kTransitionCover = ui::Color::Rgb(20, 24, 40);
inline constexpr ui::Color kLoadingBackground = ui::Color::Rgb(250, 246, 236);
inline constexpr ui::Color kLoadingTip = ui::Color::Rgb(60, 60, 70);
inline constexpr ui::Color kLoadingCaption = ui::Color::Rgb(90, 90, 110);
inline constexpr ui::Color kLoadingBar = ui::Color::Rgb(255, 170, 40);

// Scene backgrounds.
inline constexpr ui::Color kSceneBackground = ui::Color::Rgb(255, 250, 238);  // home, shop, gacha, exam, answers
inline constexpr ui::Color kStartBackground = ui::Color::Rgb(255, 244, 214);
inline constexpr ui::Color kPlaceholderBackground = ui::Color::Rgb(236, 242, 250);
// Equal to kPlaceholderBackground but independent of it.
inline constexpr ui::Color kBattleBackground = ui::Color::Rgb(236, 242, 250);
inline constexpr ui::Color kLobbyBackground = ui::Color::Rgb(238, 232, 220);
inline constexpr ui::Color kExercisesBackground = ui::Color::Rgb(238, 246, 236);

// The start screen.
inline constexpr ui::Color kTitle = ui::Color::Rgb(230, 120, 30);
// The same as kHeaderHome, and two steps of red away from kAccept (240 against 242), so the three
// are not interchangeable.
inline constexpr ui::Color kStartButton = ui::Color::Rgb(240, 140, 40);

// The header bar.
inline constexpr ui::Color kHeaderBar = ui::Color::Rgb(255, 238, 204);
inline constexpr ui::Color kHeaderHome = ui::Color::Rgb(240, 140, 40);
// This green recurs in kExercises, kNameChange, kShopPaper, kWatchVideo and kRankingSwitch.
inline constexpr ui::Color kHeaderPlus = ui::Color::Rgb(90, 170, 90);
inline constexpr ui::Color kShare = ui::Color::Rgb(60, 150, 230);  // the certificate's share

// The home screen and its popups.
inline constexpr ui::Color kExercises = ui::Color::Rgb(90, 170, 90);  // to the exercises
inline constexpr ui::Color kExam = ui::Color::Rgb(230, 120, 40);      // to an exam
inline constexpr ui::Color kBattle = ui::Color::Rgb(210, 70, 70);
inline constexpr ui::Color kGacha = ui::Color::Rgb(160, 100, 200);
inline constexpr ui::Color kGuidePanel = ui::Color::White();
inline constexpr ui::Color kGuideCover = ui::Color::Rgb(244, 238, 226);
inline constexpr ui::Color kSettingsButton = ui::Color::Rgb(120, 112, 104);
inline constexpr ui::Color kPaperExchange = ui::Color::Rgb(90, 150, 200);
inline constexpr ui::Color kDocuments = ui::Color::Rgb(110, 150, 200);
inline constexpr ui::Color kNameChange = ui::Color::Rgb(90, 170, 90);
inline constexpr ui::Color kContact = ui::Color::Rgb(60, 160, 150);
inline constexpr ui::Color kDeleteData = ui::Color::Rgb(200, 70, 60);
// Shares its blue with kPaperExchange and kRankingToggle.
inline constexpr ui::Color kTransfer = ui::Color::Rgb(90, 150, 200);  // data transfer, both ways
inline constexpr ui::Color kVolumeSlider = ui::Color::Rgb(242, 140, 40);
inline constexpr ui::Color kRewardGlow = ui::Color::Rgb(255, 220, 90, 0.85f);
inline constexpr ui::Color kBonusSlot = ui::Color::Rgb(255, 236, 200);
inline constexpr ui::Color kBonusFifthSlot = ui::Color::Rgb(214, 240, 255);
inline constexpr ui::Color kBonusHeading = ui::Color::Rgb(230, 110, 30);

// The shop's goods.
inline constexpr ui::Color kShopLife = ui::Color::Rgb(226, 88, 104);
inline constexpr ui::Color kShopPaper = ui::Color::Rgb(90, 170, 90);
inline constexpr ui::Color kShopSpecialPlan = ui::Color::Rgb(160, 100, 200);
inline constexpr ui::Color kShopAdBlock = ui::Color::Rgb(80, 140, 220);

// Study and battle alike.
inline constexpr ui::Color kAnswerChoice = ui::Color::Rgb(80, 140, 220);
// For the button, not the note it opens, which has kCheatPaperNote; kExam and kNewBattle have this
// same orange.
inline constexpr ui::Color kCheatPaper = ui::Color::Rgb(230, 120, 40);  // uses a cheat paper
inline constexpr ui::Color kPictureBack = ui::Color::Rgb(242, 237, 226);

// The exams.
inline constexpr ui::Color kExamTimer = ui::Color::Rgb(51, 45, 40);
inline constexpr ui::Color kExamList = ui::Color::Rgb(245, 238, 224);
// Grey at partial alpha, so the exam stays visible below: white comes out as 0.2 × 0.55 + 0.45 =
// 0.56.
inline constexpr ui::Color kLockCover{0.2f, 0.2f, 0.2f, 0.55f};  // an exam not yet open
inline constexpr ui::Color kBoost = ui::Color::Rgb(60, 150, 230);
inline constexpr ui::Color kBoostMark = ui::Color::Rgb(230, 90, 40);
inline constexpr ui::Color kWatchVideo = ui::Color::Rgb(90, 170, 90);
// Red stands for a pass and blue for a fail, so the usual reading of red as an error does not
// apply to this pair.
inline constexpr ui::Color kPass{1, 0, 0, 1};
inline constexpr ui::Color kFail{0, 0, 1, 1};

// The exercises.
inline constexpr ui::Color kLevelLockCover{0, 0, 0, 0.45f};  // a level not yet open
inline constexpr ui::Color kExercisesBar = ui::Color::Rgb(70, 130, 80);

// The battle.
inline constexpr ui::Color kLobbyPanel = ui::Color::Rgb(255, 252, 245);
inline constexpr ui::Color kStartMatch = ui::Color::Rgb(230, 90, 60);
inline constexpr ui::Color kLobbyStreak = ui::Color::Rgb(220, 80, 40);
inline constexpr ui::Color kVersus = ui::Color::Rgb(200, 40, 40);
inline constexpr ui::Color kScoreBoard = ui::Color::Rgb(40, 52, 84);
inline constexpr ui::Color kMarkerOn = ui::Color::Rgb(255, 196, 40);
inline constexpr ui::Color kTimerTrack = ui::Color::Rgb(220, 224, 232);
inline constexpr ui::Color kTimerFill = ui::Color::Rgb(90, 200, 120);
inline constexpr ui::Color kAnnouncementBack = ui::Color::Rgb(30, 40, 70, 0.9f);
inline constexpr ui::Color kOpponentAnsweringBack = ui::Color::Rgb(200, 60, 60, 0.92f);
inline constexpr ui::Color kListening = ui::Color::Rgb(60, 120, 200);
inline constexpr ui::Color kBuzz = ui::Color::Rgb(232, 84, 60);
inline constexpr ui::Color kLetterKey = ui::Color::Rgb(90, 160, 110);
inline constexpr ui::Color kCountdownTrack = ui::Color::Rgb(220, 212, 200);
inline constexpr ui::Color kCountdownFill = ui::Color::Rgb(232, 84, 60);
inline constexpr ui::Color kBoardBackdrop = ui::Color::Rgb(245, 238, 224);
inline constexpr ui::Color kBoardSlot = ui::Color::Rgb(214, 202, 184);
inline constexpr ui::Color kBoardSlotEdge = ui::Color::Rgb(176, 162, 140);
inline constexpr ui::Color kWordTile = ui::Color::Rgb(80, 140, 220);
// The tile's own blue darkened by 40 to 50 a channel; when kWordTile changes, this has to follow
// to still read as its edge. kBoardSlotEdge relates to kBoardSlot in the same way.
inline constexpr ui::Color kWordTileEdge = ui::Color::Rgb(40, 90, 170);
inline constexpr ui::Color kRankingList = ui::Color::Rgb(246, 240, 228);
// Lighter than kRankingList, which sets the rows apart from the list behind them.
inline constexpr ui::Color kRow = ui::Color::Rgb(255, 252, 245);  // a ranking or result row
inline constexpr ui::Color kRankingToggle = ui::Color::Rgb(90, 150, 200);
inline constexpr ui::Color kRankingSwitch = ui::Color::Rgb(90, 170, 90);
inline constexpr ui::Color kResultStreak = ui::Color::Rgb(226, 84, 40);
inline constexpr ui::Color kNewBattle = ui::Color::Rgb(230, 120, 40);

}  // namespace palette
