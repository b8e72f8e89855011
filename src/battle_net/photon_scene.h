#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle_net/delegate.h"
#include "battle_net/photon_params.h"
#include "engine/game_object.h"
#include "platform/rooms/messages.h"
#include "platform/rooms/room.h"

// The Battle scene's match driver: gives the local player its match identity, polls the match
// state every 60 frames, brings in the AI opponent, draws and hands over the questions, keeps
// the answer right, moves to the next question when the room's question number rises, and
// ends the match on a surrender, the opponent's leaving or a network fault.
class PhotonScene : public engine::Component {
 public:
  static constexpr int kPollFrames = 60;

  static inline engine::Ref<PhotonScene> main;

  GameState _gameState = GameState::Default;
  // This client has seen the match reach play.
  bool IsGame = false;
  // The last room QuestionNumber this client acted on.
  int _questionNumber = 0;
  // The match ends at the question driver's next NextQuestion.
  bool IsGameEnd = false;
  // Seconds of game time since GameStart.
  float GameTimerS = 0;

  // Starts matching: connects and joins or makes a room.
  void GameStart();
  // The room's 20 question ids; empty, and the match ended as a network error, when the set
  // is not 20 ids of the exam list.
  std::vector<int> GetQuestions();
  // Hands the room's 20 question kinds to the question driver; a set that is not 20 kinds
  // from 0 to 4 ends the match as a network error.
  void SetGame();
  // Opens answering.
  void StartGame();
  // true: claims the answer right, unless someone holds it (the service decides between two
  // claims; the loser hears of it). false: gives it back, when this player holds it.
  void SetAnswer(bool b);
  void Correct();
  void InCorrect();
  // The question clock ran out.
  void UpdateQuestion();
  int GetQuestionCount() const { return _questionNumber; }
  // Removes every property of the local player.
  void ClearLocalPlayer();
  // Records a loss, leaves the match and offers the way home.
  void Surrender();
  // Leaves a match that has not reached play, without a loss or a notice; GameStart may start
  // another. Nothing once play has begun or the driver has left.
  void CancelMatching();
  // The driver has left the match: a surrender, a notice or a cancelled matching.
  bool HasLeft() const { return left_; }
  // It left by a surrender, the one way out that counts as a match played.
  bool Surrendered() const { return surrendered_; }

  // Raises the room's QuestionNumber by one from the value this client holds; of two raises
  // from the same value only the first counts.
  static void RaiseQuestionNumber();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class Part { Waiting, In, Out };

  void Poll();
  // Whether the match's views take this player in: on the master always; elsewhere once a
  // view is this player's, and not at all once the master has made two views without one.
  Part OwnPart() const;
  void BeginPlay();
  // The room began its match without this player: leaves it and offers another.
  void LeaveBegunRoom();
  void OfferAnotherRoom();
  void SetRandomQuestion();
  void ShowAnswerHolder();
  void OnJoinedRoom();
  void OnPlayerEntered(const platform::rooms::Player& player);
  void OnPlayerLeft(const platform::rooms::Player& player);
  void OnDisconnected(platform::rooms::DisconnectCause cause);
  void OnRoomPropertiesChanged();
  void OnJoinFailed(std::int16_t code, const std::string& message);
  void OnRefused(const platform::rooms::PropertyRefusal& refusal);
  engine::Routine AnswerRoutine();
  // Leaves the match without a loss and shows `notice` with the way home.
  void LeaveWithNotice(const std::string& notice);
  void EndByNetworkError(const std::string& what);
  void RemoveHandlers();
  std::string LocalUserId() const;

  struct Handlers {
    Delegate<>::Token joined = 0;
    Delegate<>::Token entered = 0;
    Delegate<>::Token left = 0;
    Delegate<>::Token disconnected = 0;
    Delegate<>::Token roomProperties = 0;
    Delegate<>::Token joinFailed = 0;
    Delegate<>::Token refused = 0;
  };
  std::optional<Handlers> handlers_;
  bool timerRunning_ = false;
  bool left_ = false;  // surrendered or left with a notice
  bool surrendered_ = false;
  std::set<int> lateActors_;  // players who entered after play began: no part in the match
  bool connecting_ = false;   // Connect has not ended yet
  int framesToPoll_ = 0;
};

// Registers the template of the match's player views.
void InstallBattleNetHooks();
