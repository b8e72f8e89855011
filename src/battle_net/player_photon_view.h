#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/routine.h"
#include "platform/rooms/messages.h"
#include "platform/rooms/room_view.h"

// One participant of the match, human or AI opponent, on every client: a room object that the
// master client makes, keeping the participant's table and streaming part of it to the other
// client. On the master client the views also run the AI opponent.
class PlayerPhotonView : public platform::rooms::RoomBehaviour {
 public:
  // AI claims are made only while the question clock shows at most this many seconds.
  static constexpr float kAiLatestAnswerSeconds = 8.0f;
  static constexpr double kAiAnswerSeconds = 3.0;

  // The view's own table: the AI opponent's values, or what the stream brought.
  platform::rooms::PropertyTable CustomProperties;

  // From now on the view shows that player's table (kept as last seen once the player has
  // left); the stream never writes into it.
  void BindPlayer(int actorNumber);
  // Binds the view to the player of the room whose UserId is this view's UserId.
  void ManualUpdate();
  // Whether the view is the local player's: its UserId is the local player's, whatever the
  // names.
  bool IsLocalPlayer();
  // The table the view shows.
  const platform::rooms::PropertyTable& Table();

  std::string UserId();
  std::string Name();
  bool IsAI();
  int AnsweredCount();
  int CorrectAnsweredCount();
  std::int64_t FinishedAt();
  int ContinueWinCount();
  int UserRank();

  // Whether the game's own room client made this copy (another client in the same process,
  // as in tests, makes copies that stay out of the match).
  bool BelongsToGame() const { return belongsToGame_; }

  void OnRoomObjectInstantiated(platform::rooms::RoomView& view) override;
  void OnSerializeView(platform::rooms::RoomStream& stream) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Tick();
  engine::Routine AnswerRoutine(std::string userId);
  void FinishAnswer(const std::string& userId);

  std::optional<int> boundActor_;
  platform::rooms::PropertyTable bound_;  // the bound player's table as last seen
  bool belongsToGame_ = false;
  int tickFrames_ = 1;
  std::int64_t firstFrame_ = -1;
};

class PlayerPhotonViewExtension {
 public:
  PlayerPhotonViewExtension() = delete;
  // Name (with "(AI)"), points "/" questions gone through, and "FinishedAt: " with the date.
  static std::string Data(PlayerPhotonView& view);
};

// Registers the view's object template at PhotonService::kViewTemplate.
void RegisterPlayerPhotonViewTemplate();
