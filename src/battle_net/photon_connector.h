#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle_net/delegate.h"
#include "battle_net/question_kind.h"
#include "platform/rooms/room_callbacks.h"

// Who holds the room's answer right, as this client sees it.
enum class AnswerHolder { NoOne, Me, Other };

// The battle's callback target of the game's room client: logs each event by name in square
// brackets and passes it on to the chain of actions of its field. Any part of the game may add
// to a field, remove its own action or clear it. The match driver tells the battle above it of
// the match on the chains of the second group.
class PhotonConnector : public platform::rooms::RoomCallbacks {
 public:
  using Player = platform::rooms::Player;
  using PropertyTable = platform::rooms::PropertyTable;

  Delegate<> OnConnectedCB;
  Delegate<> OnConnectedToMasterCB;
  Delegate<> OnJoinedLobbyCB;
  Delegate<const std::vector<platform::rooms::RoomInfo>&> OnReceivedRoomListUpdateCB;
  Delegate<> OnJoinedRoomCB;
  Delegate<const PropertyTable&> OnPhotonCustomRoomPropertiesChangedCB;
  Delegate<const Player&> OnPlayerEnteredRoomCB;
  Delegate<const Player&> OnPlayerLeftRoomCB;
  Delegate<> OnLeftRoomCB;
  Delegate<const Player&, const PropertyTable&> OnPhotonPlayerPropertiesChangedCB;
  Delegate<const Player&> OnMasterClientSwitchedCB;
  Delegate<> OnCreatedRoomCB;
  Delegate<platform::rooms::DisconnectCause> OnDisconnectedCB;
  Delegate<std::int16_t, const std::string&> OnPhotonJoinRoomFailedCB;
  Delegate<const platform::rooms::PropertyRefusal&> OnPropertiesRefusedCB;

  // The first poll in play: the matching presentation starts.
  Delegate<> OnPlayBeganCB;
  // The room's question kinds, in slot order.
  Delegate<const std::vector<QuestionKind>&> OnQuestionKindsCB;
  // After each room update: who holds the answer right, and whether the match is in play.
  Delegate<AnswerHolder, bool> OnAnswerRightChangedCB;
  // This player's claim of the answer right lost to the other participant's.
  Delegate<> OnClaimLostCB;
  // The AI opponent claimed the answer right.
  Delegate<> OnAiClaimCB;
  // This player answered right; the question number rises next.
  Delegate<> OnAnsweredRightCB;
  // The room's question number rose to the given one: the question's clock stops for good.
  Delegate<int> OnQuestionNumberRoseCB;
  // The opponent left: the match ends at the next close, and the clock stops.
  Delegate<> OnOpponentSurrenderedCB;
  // A frame after a rise or the opponent's leaving: the question closes.
  Delegate<> OnQuestionClosedCB;

  // Clears the actions a match listens with (joined, entered, left, disconnected, room
  // properties), so leaving and disconnecting no longer reach it.
  void ClearMatchActions();

  void OnConnected() override;
  void OnConnectedToMaster() override;
  void OnDisconnected(platform::rooms::DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnRoomListUpdate(const std::vector<platform::rooms::RoomInfo>& rooms) override;
  void OnCreatedRoom() override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(std::int16_t code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const Player& player) override;
  void OnPlayerLeftRoom(const Player& player) override;
  void OnRoomPropertiesUpdate(const PropertyTable& changes) override;
  void OnPlayerPropertiesUpdate(const Player& player, const PropertyTable& changes) override;
  void OnMasterClientSwitched(const Player& newMaster) override;
  void OnPropertiesRefused(const platform::rooms::PropertyRefusal& refusal) override;
};
