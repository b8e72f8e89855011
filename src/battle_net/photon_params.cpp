/*
 * Turns the battle's enum values into fixed texts, with one table for each enum, indexed by the
 * member's number. A table must therefore keep the order of its enum. The key texts are what the
 * property tables are searched by, so a changed text no longer finds entries stored under the old
 * one.
 */
#include "battle_net/photon_params.h"

#include <array>

namespace {

// A number outside the table gives an empty text: with 6 names, 5 gives the last one, while 6 and
// -1 give "".
template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)] : "";
}

}  // namespace

std::string_view Name(PhotonConnectState state) {
  static constexpr std::array<std::string_view, 6> kNames{"NotConnected", "Offline",        "Connected",
                                                          "InLobby",      "InRoomButLonly", "InRoomAndMatched"};
  return Pick(kNames, static_cast<int>(state));
}

std::string_view Name(GameState state) {
  static constexpr std::array<std::string_view, 5> kNames{"Default", "Connecting", "Matching", "Gaming", "Finished"};
  return Pick(kNames, static_cast<int>(state));
}

std::string_view Name(PhotonRoomCustomPropertyType key) {
  static constexpr std::array<std::string_view, 8> kNames{"CreateAt",         "IsAnswer",      "QuestionNumber",
                                                          "QuestionSettings", "QuestionTypes", "IsGameStart",
                                                          "IsAnswerUUID",     "IsAnswerJudge"};
  return Pick(kNames, static_cast<int>(key));
}

std::string_view Name(PhotonPlayerCustomPropertyType key) {
  // The size is stated by hand: too few texts would still compile and leave empty names at the
  // end.
  static constexpr std::array<std::string_view, 10> kNames{"UserId",     "Name",    "AnswerCount", "CorrectAnswerCount",
                                                           "FinishedAt", "IsAI",    "End",         "ContinueWinCount",
                                                           "UserRank",   "IsAnswer"};
  return Pick(kNames, static_cast<int>(key));
}
