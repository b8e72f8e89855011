#pragma once

#include <string>
#include <string_view>

// The battle's constants.
struct PhotonParams {
  // Players of a match: a room takes no more, and a match with fewer brings in the AI opponent.
  static constexpr int MaxRoomPlayers = 2;
  // Seconds after the room's CreateAt stamp during which it is still matching.
  static constexpr int MatchingWaitTime = 3;
  // Regular questions of a match.
  static constexpr int QuestionCount = 10;
  // Prefix of the battle record's local-save keys.
  static inline const std::string BattlePath = "BATTLLE001";
};

enum class PhotonConnectState : int {
  NotConnected = 0,
  Offline = 1,
  Connected = 2,
  InLobby = 3,
  InRoomButLonly = 4,
  InRoomAndMatched = 5,
};

enum class GameState : int { Default = 0, Connecting = 1, Matching = 2, Gaming = 3, Finished = 4 };

// Keys of the room's table.
enum class PhotonRoomCustomPropertyType : int {
  CreateAt = 0,
  IsAnswer = 1,
  QuestionNumber = 2,
  QuestionSettings = 3,
  QuestionTypes = 4,
  IsGameStart = 5,
  IsAnswerUUID = 6,
  IsAnswerJudge = 7,
};

// Keys of the player tables and of the views' tables.
enum class PhotonPlayerCustomPropertyType : int {
  UserId = 0,
  Name = 1,
  AnswerCount = 2,
  CorrectAnswerCount = 3,
  FinishedAt = 4,
  IsAI = 5,
  End = 6,
  ContinueWinCount = 7,
  UserRank = 8,
  IsAnswer = 9,
};

// Each member's name: the key or state text on the wire and in logs.
std::string_view Name(PhotonConnectState state);
std::string_view Name(GameState state);
std::string_view Name(PhotonRoomCustomPropertyType key);
std::string_view Name(PhotonPlayerCustomPropertyType key);
