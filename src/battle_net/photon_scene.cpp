/*
 * Runs one online match from room events and a regular poll. GameStart resets the state and
 * connects, and once the poll sees the state Gaming, BeginPlay writes the start values and
 * questions into the room. Answers are conditional writes to the room's table, and progress is
 * taken from the room's changes: a higher question number counts as one more question and closes
 * the current one a frame later. left_ marks that this client has given up the match and keeps the
 * ways out from running twice; GameStart clears it.
 */
#include "battle_net/photon_scene.h"

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "battle_net/photon_properties.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "battle_net/question_set.h"
#include "battle_net/text_information.h"
#include "core/entities/grades.h"
#include "core/entities/player_data_entity.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "frame/sound/play_se.h"
#include "frame/sound/sound_manager.h"
#include "platform/save/save_file.h"

namespace {

using P = PhotonPlayerCustomPropertyType;
using R = PhotonRoomCustomPropertyType;
using platform::rooms::PropertyValue;

std::string Key(R key) { return std::string(Name(key)); }

const platform::rooms::Room* CurrentRoom() { return PhotonService::Client().CurrentRoom(); }
const platform::rooms::Player* Local() { return PhotonPlayerExtension::LocalPlayer(); }

void GoHome() { SVC::Scene()->LoadScene(Scenes::Home); }

// OK and cancel both lead home, so neither button returns the player to a match that is over.
void OpenNotice(const std::string& text) {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [text](engine::Ref<PopupMessage> popup) {
    popup->Init(text, nullptr);
    popup->OnOk = GoHome;
    popup->OnCancel = GoHome;
  });
}

using sound::PlaySe;

// Where the match's events go to the battle.
PhotonConnector& Events() { return PhotonService::Instance(); }

const base::GlobalReset kReset{base::ResetPhase::State, [] { PhotonScene::main = {}; }};

}  // namespace

void InstallBattleNetHooks() { RegisterPlayerPhotonViewTemplate(); }

// Creation

void PhotonScene::Awake() {
  main = engine::RefTo(this);
  // A view kept from an earlier match never counts in this one.
  PhotonService::PlayerList.clear();

  const auto* local = Local();
  const auto record = SVC::PlayerData()->Main;
  // Each scene start draws a new id. The answer right is held under this id, and SetAnswer,
  // Correct and ShowAnswerHolder compare against it.
  PhotonPlayerExtension::SetCustomProperty(local, P::UserId, engine::Guid::NewGuid());
  // Without a player record the name is empty and the rank is the one for 0 Exp.
  PhotonPlayerExtension::SetCustomProperty(local, P::Name, record ? record->UserName : std::string());
  PhotonPlayerExtension::SetCustomProperty(local, P::UserRank,
                                           static_cast<std::int32_t>(grades::OfExp(record ? record->Exp : 0)));
  // The streak is saved under "BATTLLE001continuewin" and counts as 0 when nothing is saved;
  // Surrender sets it back to 0.
  PhotonPlayerExtension::SetCustomProperty(
      local, P::ContinueWinCount,
      static_cast<std::int32_t>(platform::save::LoadInt(PhotonParams::BattlePath + "continuewin", 0)));

  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([] {
    if (const auto master = SVC::MasterData()->MasterData) question_set::CheckMarkedRows(*master);
  });

  auto& target = PhotonService::Instance();
  // Each action checks this reference before use, because the chains belong to the connector and
  // can outlive the scene.
  const auto self = engine::RefTo(this);
  Handlers handlers;
  handlers.joined = target.OnJoinedRoomCB.Add([self] {
    if (self) self->OnJoinedRoom();
  });
  handlers.entered = target.OnPlayerEnteredRoomCB.Add([self](const platform::rooms::Player& player) {
    if (self) self->OnPlayerEntered(player);
  });
  handlers.left = target.OnPlayerLeftRoomCB.Add([self](const platform::rooms::Player& player) {
    if (self) self->OnPlayerLeft(player);
  });
  handlers.disconnected = target.OnDisconnectedCB.Add([self](platform::rooms::DisconnectCause cause) {
    if (self) self->OnDisconnected(cause);
  });
  handlers.roomProperties = target.OnPhotonCustomRoomPropertiesChangedCB.Add([self](const auto&) {
    if (self) self->OnRoomPropertiesChanged();
  });
  handlers.joinFailed = target.OnPhotonJoinRoomFailedCB.Add([self](std::int16_t code, const std::string& message) {
    if (self) self->OnJoinFailed(code, message);
  });
  handlers.refused = target.OnPropertiesRefusedCB.Add([self](const platform::rooms::PropertyRefusal& refusal) {
    if (self) self->OnRefused(refusal);
  });
  // Keeping what Add returned lets RemoveHandlers take off exactly these actions and leave other
  // listeners in place.
  handlers_ = handlers;
}

void PhotonScene::OnDestroy() {
  RemoveHandlers();
  // The test keeps a scene that is destroyed late from clearing the entry of a newer one that has
  // already put itself there.
  if (main.Get() == this) main = {};
}

// The reset at the end makes a second call do nothing, which happens when Surrender has removed
// the actions and OnDestroy follows.
void PhotonScene::RemoveHandlers() {
  if (!handlers_) return;
  auto& target = PhotonService::Instance();
  target.OnJoinedRoomCB.Remove(handlers_->joined);
  target.OnPlayerEnteredRoomCB.Remove(handlers_->entered);
  target.OnPlayerLeftRoomCB.Remove(handlers_->left);
  target.OnDisconnectedCB.Remove(handlers_->disconnected);
  target.OnPhotonCustomRoomPropertiesChangedCB.Remove(handlers_->roomProperties);
  target.OnPhotonJoinRoomFailedCB.Remove(handlers_->joinFailed);
  target.OnPropertiesRefusedCB.Remove(handlers_->refused);
  handlers_.reset();
}

std::string PhotonScene::LocalUserId() const {
  return PhotonPlayerExtension::GetCustomProperty<std::string>(Local(), P::UserId);
}

// Frames

void PhotonScene::Update() {
  if (timerRunning_) GameTimerS += engine::Time::DeltaTime();
  // Counts down once a frame and polls on reaching 0. If kPollFrames were 3, the counter would go
  // 2, 1, 0 and every third frame would poll.
  if (--framesToPoll_ > 0) return;
  framesToPoll_ = kPollFrames;
  Poll();
}

void PhotonScene::OnApplicationPause(bool paused) {
  // Sending the app to the background counts as a defeat only during play; while matching, or once
  // the match is decided, it changes nothing.
  if (paused && IsGame && !IsGameEnd && !left_) Surrender();
}

// _gameState keeps the previous poll's state until the end, so a state is announced once, when it
// changes. In Gaming the poll asks for missing views again each time until the list holds two, and
// begins play once OwnPart says In. On Waiting it does nothing, and the next poll asks again.
void PhotonScene::Poll() {
  const GameState state = PhotonService::GetGameState();
  if (state != _gameState) TextInformation::Add("【" + std::string(Name(state)) + "】");
  if (state == GameState::Gaming && !left_) {
    if (PhotonService::PlayerList.size() < static_cast<std::size_t>(PhotonParams::MaxRoomPlayers))
      PhotonService::GeneratePlayerPhotonViewIfMasterClient(nullptr);
    if (!IsGame) {
      const Part part = OwnPart();
      if (part == Part::In) BeginPlay();
      if (part == Part::Out) LeaveBegunRoom();
    }
  }
  _gameState = state;
  // The room is looked up afresh because LeaveBegunRoom may just have left it. Matching (2) is
  // below Gaming (3) and keeps the room open; Gaming and Finished close it.
  if (const auto* room = CurrentRoom()) PhotonRoomExtension::SetOpen(room, state < GameState::Gaming);
}

// Tells whether this client takes part. The master client does, and so does one that finds its own
// view. Out needs two views with known user ids, none of them local: with one id known and one
// still empty, known is 1 and the answer stays Waiting, so a client is not turned away before the
// views have been filled in.
PhotonScene::Part PhotonScene::OwnPart() const {
  if (PhotonService::Client().IsMasterClient()) return Part::In;
  std::size_t known = 0;
  for (const auto& view : PhotonService::PlayerList) {
    if (!view) continue;
    if (view->IsLocalPlayer()) return Part::In;
    if (!view->UserId().empty()) ++known;
  }
  return known >= static_cast<std::size_t>(PhotonParams::MaxRoomPlayers) ? Part::Out : Part::Waiting;
}

void PhotonScene::LeaveBegunRoom() {
  base::log::Info("対戦は既に始まっていました:" + PhotonRoomExtension::CurrentRoomName());
  PhotonService::Client().LeaveRoom();
  PhotonService::PlayerList.clear();
  OfferAnotherRoom();
}

void PhotonScene::BeginPlay() {
  // Set first, so the next poll does not begin play again and OnPlayerEntered treats anyone who
  // joins from now on as late.
  IsGame = true;
  // Only where no client has started the match yet, so a late first poll never takes the
  // question number back to 0.
  PhotonRoomExtension::CompareAndSet(CurrentRoom(),
                                     {{Key(R::QuestionNumber), std::int32_t{0}},
                                      {Key(R::IsGameStart), false},
                                      {Key(R::IsAnswer), false},
                                      {Key(R::IsAnswerUUID), std::string()}},
                                     {{Key(R::QuestionNumber), PropertyValue{}}});
  // A question set already in the room is kept, so both players get the same questions.
  const auto settings = PhotonRoomExtension::GetCustomProperty<std::string>(CurrentRoom(), R::QuestionSettings);
  if (!settings.empty()) {
    base::log::Info("既に問題が設定されてます:" + settings);
  } else {
    base::log::Info("問題を新たに設定します");
    SetRandomQuestion();
  }
  // SetRandomQuestion may have ended the match through EndByNetworkError; the presentation must
  // not start after that.
  if (left_) return;
  Events().OnPlayBeganCB();
}

// Ids and kinds go out in one write, so they come from the same draw. With no master data or no
// possible draw, the match ends with a notice.
void PhotonScene::SetRandomQuestion() {
  const auto master = SVC::MasterData()->MasterData;
  const auto drawn = master ? question_set::Draw(*master) : std::nullopt;
  if (!drawn) {
    EndByNetworkError("問題を選べませんでした");
    return;
  }
  // The first set written stays; a second client's draw is refused.
  PhotonRoomExtension::CompareAndSet(CurrentRoom(),
                                     {{Key(R::QuestionSettings), drawn->ids}, {Key(R::QuestionTypes), drawn->kinds}},
                                     {{Key(R::QuestionSettings), PropertyValue{}}});
}

// Calls of the battle

void PhotonScene::GameStart() {
  _questionNumber = 0;
  IsGame = false;
  IsGameEnd = false;
  left_ = false;
  surrendered_ = false;
  lateActors_.clear();
  PhotonService::PlayerList.clear();
  const auto self = engine::RefTo(this);
  // Set before Connect starts, because OnDisconnected leaves failures to Connect while this holds.
  // The callback clears it before it reports, so later disconnections are handled by the scene
  // again.
  connecting_ = true;
  StartCoroutine(PhotonService::Connect([self](bool reached) {
    if (!self) return;
    self->connecting_ = false;
    if (!reached) self->LeaveWithNotice("サーバーに接続できませんでした\nホームに戻ります");
  }));
  GameTimerS = 0;
  timerRunning_ = true;
}

// An empty result means that the ids could not be read and that the match has already been ended
// with a notice; the caller has nothing left to start.
std::vector<int> PhotonScene::GetQuestions() {
  const auto text = PhotonRoomExtension::GetCustomProperty<std::string>(CurrentRoom(), R::QuestionSettings);
  const auto master = SVC::MasterData()->MasterData;
  auto ids = master ? question_set::ParseIds(text, *master) : std::nullopt;
  if (!ids) {
    EndByNetworkError("問題の設定が不正です:" + text);
    return {};
  }
  return *ids;
}

// Kinds that cannot be read end the match, and the event is then not raised.
void PhotonScene::SetGame() {
  const auto text = PhotonRoomExtension::GetCustomProperty<std::string>(CurrentRoom(), R::QuestionTypes);
  auto kinds = question_set::ParseKinds(text);
  if (!kinds) {
    EndByNetworkError("問題の種類が不正です:" + text);
    return;
  }
  Events().OnQuestionKindsCB(*kinds);
}

void PhotonScene::StartGame() { PhotonRoomExtension::SetCustomProperty(CurrentRoom(), R::IsGameStart, true); }

// A claim goes through only where IsAnswer is still false, so of two claims sent together the
// first to arrive wins and the other comes back to OnRefused. A release goes through only where
// the room still holds this player's id, so a late release cannot take the right away from the
// opponent.
void PhotonScene::SetAnswer(bool b) {
  const std::string me = LocalUserId();
  if (b) {
    PhotonRoomExtension::CompareAndSet(CurrentRoom(), {{Key(R::IsAnswer), true}, {Key(R::IsAnswerUUID), me}},
                                       {{Key(R::IsAnswer), false}});
    return;
  }
  PhotonRoomExtension::CompareAndSet(CurrentRoom(), {{Key(R::IsAnswer), false}, {Key(R::IsAnswerUUID), std::string()}},
                                     {{Key(R::IsAnswerUUID), me}});
}

void PhotonScene::Correct() {
  Events().OnAnsweredRightCB();
  const auto* local = Local();
  PhotonPlayerExtension::AddCustomProperty(local, P::CorrectAnswerCount);
  // AnswerCount goes up with each rise of the question number, so counted from nothing it reads 10
  // once the number has gone from 0 to 10. An answer given from then on stamps the finishing time.
  if (PhotonPlayerExtension::GetCustomProperty<std::int32_t>(local, P::AnswerCount) >= PhotonParams::QuestionCount)
    PhotonPlayerExtension::SetCustomProperty(local, P::FinishedAt, PhotonService::NowUnixSeconds());
  // Only the id is cleared. IsAnswer stays true, so new claims are refused until AnswerRoutine
  // sets it to false as the question closes.
  PhotonRoomExtension::CompareAndSet(CurrentRoom(), {{Key(R::IsAnswerUUID), std::string()}},
                                     {{Key(R::IsAnswerUUID), LocalUserId()}});
  RaiseQuestionNumber();
}

// A wrong answer gives the right back and leaves the question number alone, so the same question
// stays open to both players.
void PhotonScene::InCorrect() {
  const auto* local = Local();
  if (PhotonPlayerExtension::GetCustomProperty<std::int32_t>(local, P::AnswerCount) >= PhotonParams::QuestionCount)
    PhotonPlayerExtension::SetCustomProperty(local, P::FinishedAt, PhotonService::NowUnixSeconds());
  SetAnswer(false);
}

void PhotonScene::UpdateQuestion() { RaiseQuestionNumber(); }

// The rise holds only if the room still has the number read here. If both clients read 4 and ask
// for 5, the first write passes and the second is refused, so the number moves by one and no
// question is skipped. Outside a room there is no one to compete with, and a plain write is
// enough.
void PhotonScene::RaiseQuestionNumber() {
  const auto* room = CurrentRoom();
  const auto held = PhotonRoomExtension::GetCustomProperty<std::int32_t>(room, R::QuestionNumber);
  if (!room) {
    PhotonRoomExtension::SetCustomProperty(room, R::QuestionNumber, held + 1);
    return;
  }
  PhotonRoomExtension::CompareAndSet(room, {{Key(R::QuestionNumber), held + 1}}, {{Key(R::QuestionNumber), held}});
}

void PhotonScene::ClearLocalPlayer() { PhotonService::Client().RemoveLocalPlayerProperties(); }

// Giving up during play counts as a defeat. The match's actions come off before the disconnect is
// requested, so its events no longer reach this scene. The saved defeats rise by one, for example
// from 4 to 5, and the winning streak starts again at 0.
void PhotonScene::Surrender() {
  left_ = true;
  surrendered_ = true;
  PhotonService::Instance().ClearMatchActions();
  RemoveHandlers();
  PhotonService::RequestDisconnect();
  PhotonService::PlayerList.clear();
  ClearLocalPlayer();
  const std::string lose = PhotonParams::BattlePath + "lose";
  platform::save::SaveInt(lose, platform::save::LoadInt(lose, 0) + 1);
  platform::save::SaveInt(PhotonParams::BattlePath + "continuewin", 0);
  PlaySe("examfail");
  OpenNotice("途中退出を検出しました\n敗北扱いになります");
}

// Works only before play begins, so it cannot be used to leave a running match without a defeat.
// The actions stay registered, unlike in LeaveWithNotice, and a later GameStart can use them.
void PhotonScene::CancelMatching() {
  if (IsGame || left_) return;
  left_ = true;
  timerRunning_ = false;
  // The local player's properties stay for the next join.
  if (!PhotonService::Client().OfflineMode()) PhotonService::RequestDisconnect();
  PhotonService::PlayerList.clear();
}

// Ends the match without recording a defeat. The test of left_ lets only the first of several
// failures open a notice.
void PhotonScene::LeaveWithNotice(const std::string& notice) {
  if (left_) return;
  left_ = true;
  timerRunning_ = false;
  RemoveHandlers();
  // Offline mode stays until the next Connect ends it.
  if (!PhotonService::Client().OfflineMode()) PhotonService::RequestDisconnect();
  PhotonService::PlayerList.clear();
  ClearLocalPlayer();
  OpenNotice(notice);
}

// The exact cause goes to the log only; the player sees a general message about a network error.
void PhotonScene::EndByNetworkError(const std::string& what) {
  base::log::Error("[PhotonScene] " + what);
  LeaveWithNotice("通信エラーが発生しました\nホームに戻ります");
}

// What the room tells

void PhotonScene::OnJoinedRoom() {
  TextInformation::Add(PhotonPlayerExtension::Name(Local()) + "が参加しました");
  PhotonService::GeneratePlayerPhotonViewIfMasterClient(Local());
  // The matching time of 3 seconds (MatchingWaitTime) counts from this stamp.
  PhotonService::StampCreateAtIfNeeded();
}

void PhotonScene::OnPlayerEntered(const platform::rooms::Player& player) {
  TextInformation::Add(PhotonPlayerExtension::Name(&player) + "が参加しました");
  // A join that the service let in while this client's close was on its way: once play has
  // begun, no one else takes part.
  if (IsGame) {
    base::log::Info(PhotonPlayerExtension::Name(&player) + "は対戦に加わりません");
    // Remembered so that OnPlayerLeft does not take this player's leaving for the opponent's.
    lateActors_.insert(player.actorNumber);
    return;
  }
  PhotonService::GeneratePlayerPhotonViewIfMasterClient(&player);
}

void PhotonScene::OnPlayerLeft(const platform::rooms::Player& player) {
  // erase returns 1 for a late joiner and forgets him in the same step; his leaving does not touch
  // the match.
  if (lateActors_.erase(player.actorNumber)) return;
  const std::string name = PhotonPlayerExtension::Name(&player);
  TextInformation::Add(name + "がAIになりました");
  base::log::Info(name + "が退出しました");
  const auto* room = CurrentRoom();
  // Used for the log line only. It is null without a room or players, and Name then gives an empty
  // text.
  const auto* first = room && !room->players.empty() ? &room->players.begin()->second : nullptr;
  base::log::Info("プレイヤー数:" + std::to_string(room ? room->PlayerCount() : 0) + ":" +
                  PhotonPlayerExtension::Name(first));
  Events().OnOpponentSurrenderedCB();
  // Marks the match as decided before the question closes a frame later. From here on, a pause or
  // a lost connection no longer counts as this player's surrender.
  IsGameEnd = true;
  StartCoroutine(AnswerRoutine());
}

void PhotonScene::OnDisconnected(platform::rooms::DisconnectCause cause) {
  base::log::Info("通信が切断ました:" + std::string(Name(cause)));
  // The game's own requests (Connect's, its time-out's, the match's end) are no surrender.
  if (cause == platform::rooms::DisconnectCause::DisconnectByClientLogic) return;
  // While connecting, Connect itself reports a failure.
  if (connecting_) return;
  timerRunning_ = false;
  base::log::Info("通信時間:" + std::to_string(GameTimerS));
  // A connection lost during play is a defeat, and one lost before play only brings a notice. If
  // the match is already decided, nothing more happens than stopping the timer.
  if (IsGame && !IsGameEnd)
    Surrender();
  else if (!IsGame)
    LeaveWithNotice("通信が切断されました\nホームに戻ります");
}

// This player's own id gives Me, whatever IsAnswer says. IsAnswer true with any other id gives
// Other, even with the empty id that Correct leaves behind, so the right shows as taken until the
// question closes. Everything else gives NoOne.
void PhotonScene::ShowAnswerHolder() {
  const auto* room = CurrentRoom();
  const bool held = PhotonRoomExtension::GetCustomProperty<bool>(room, R::IsAnswer);
  const auto holder = PhotonRoomExtension::GetCustomProperty<std::string>(room, R::IsAnswerUUID);
  const auto me = LocalUserId();
  const AnswerHolder who = held && holder != me ? AnswerHolder::Other
                           : holder == me       ? AnswerHolder::Me
                                                : AnswerHolder::NoOne;
  Events().OnAnswerRightChangedCB(who, IsGame);
}

void PhotonScene::OnRoomPropertiesChanged() {
  ShowAnswerHolder();
  const int q = PhotonRoomExtension::GetCustomProperty<std::int32_t>(CurrentRoom(), R::QuestionNumber);
  base::log::Info("目的番号は" + std::to_string(q));
  // Room changes of every kind arrive here, so an unchanged or lower number stops at this point
  // and one rise is counted once.
  if (q <= _questionNumber) return;
  Events().OnQuestionNumberRoseCB(q);
  PhotonPlayerExtension::AddCustomProperty(Local(), P::AnswerCount);
  // _questionNumber is still the old number here, so the scores are first compared on the rise
  // from 10 to 11, after the ten regular questions. A score of 6 to 5 ends the match; at 5 to 5
  // play goes on, and the next rise compares again.
  if (_questionNumber >= PhotonParams::QuestionCount) {
    int own = 0;
    int opponent = 0;
    for (auto& view : PhotonService::PlayerList) {
      if (!view) continue;
      (view->IsLocalPlayer() ? own : opponent) = view->CorrectAnsweredCount();
    }
    base::log::Info("P:" + std::to_string(own) + "\u3000E:" + std::to_string(opponent));
    if (own != opponent) IsGameEnd = true;
  }
  _questionNumber = q;
  StartCoroutine(AnswerRoutine());
}

void PhotonScene::OnJoinFailed(std::int16_t code, const std::string& message) {
  base::log::Warning("部屋に入れませんでした: " + std::to_string(code) + " " + message);
  OfferAnotherRoom();
}

// The player chooses between another try and home. The popup may outlive the scene, so self is
// checked before the cancel, while going home happens in either case.
void PhotonScene::OfferAnotherRoom() {
  PhotonService::HoldJoins();
  const auto self = engine::RefTo(this);
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [self](engine::Ref<PopupMessage> popup) {
    popup->Init("対戦部屋に入れませんでした\nもう一度さがしますか?", "再試行", "ホームへ", PhotonService::RetryJoin);
    // No match began: leaving here is a cancelled matching.
    popup->OnCancel = [self] {
      if (self) self->CancelMatching();
      GoHome();
    };
  });
}

// Picks out this player's own lost claim among the refused room writes: it must carry both
// IsAnswer true and this player's id. A refused release carries false and an empty id, and a
// refused question number or question set has neither key, so those end here silently.
void PhotonScene::OnRefused(const platform::rooms::PropertyRefusal& refusal) {
  if (refusal.actorNumber != 0) return;
  const auto claimed = refusal.attempted.find(Key(R::IsAnswer));
  const auto holder = refusal.attempted.find(Key(R::IsAnswerUUID));
  const bool wasClaim = claimed != refusal.attempted.end() && claimed->second == PropertyValue(true) &&
                        holder != refusal.attempted.end() && holder->second == PropertyValue(LocalUserId());
  if (!wasClaim) return;
  base::log::Info("解答権は他のプレイヤーにあります");
  Events().OnClaimLostCB();
  // Comes after the lost-claim event, so the listeners end on the holder that the room's table
  // shows.
  ShowAnswerHolder();
}

// Waits one frame after a rise or the opponent's leaving, then frees the answer right that Correct
// left locked, and only then reports the close. If the write comes back as a room change, the
// question number has not risen and OnRoomPropertiesChanged starts no second routine.
engine::Routine PhotonScene::AnswerRoutine() {
  co_await engine::NextFrame();
  PhotonRoomExtension::SetCustomProperty(CurrentRoom(), R::IsAnswer, false);
  Events().OnQuestionClosedCB();
}
